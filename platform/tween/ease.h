#pragma once
// The standard easing functions (Robert Penner's set), each mapping a factor 0..1 to an eased 0..1.
//
// Every ease reads exactly 0 at 0 and exactly 1 at 1. Back overshoots (below 0 for In, above 1 for
// Out), Elastic oscillates around the ends; the others stay within 0..1.

#include <cstdint>

#include "platform/core/enum_names.h"

namespace platform {

enum class Ease : int {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
    InElastic = 25,
    OutElastic = 26,
    InOutElastic = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

inline constexpr int kEaseCount = 31;

// Shape parameters of Back and Elastic; the other eases ignore them.
struct EaseOptions {
    // Back: how far the curve overshoots (the classic 1.70158 gives a 10% overshoot).
    float overshoot = 1.70158f;
    // Elastic: the height of the oscillation (values below 1 count as 1).
    float amplitude = 1.0f;
    // Elastic: the length of one oscillation as a fraction of the tween; 0 picks the classic 0.3
    // (0.45 for InOut).
    float period = 0.0f;
};

// The eased value of aT (normally 0..1; values outside extrapolate the formula).
float EvaluateEase(Ease aEase, float aT, const EaseOptions& aOptions = {});

// "OutCubic" and so on; "?" for a value outside the enumeration.
const char* EaseName(Ease aEase);

}  // namespace platform

QUARROW_ENUM_NAMES(platform::Ease, {platform::Ease::Linear, "Linear"}, {platform::Ease::InSine, "InSine"},
                   {platform::Ease::OutSine, "OutSine"}, {platform::Ease::InOutSine, "InOutSine"},
                   {platform::Ease::InQuad, "InQuad"}, {platform::Ease::OutQuad, "OutQuad"},
                   {platform::Ease::InOutQuad, "InOutQuad"}, {platform::Ease::InCubic, "InCubic"},
                   {platform::Ease::OutCubic, "OutCubic"}, {platform::Ease::InOutCubic, "InOutCubic"},
                   {platform::Ease::InQuart, "InQuart"}, {platform::Ease::OutQuart, "OutQuart"},
                   {platform::Ease::InOutQuart, "InOutQuart"}, {platform::Ease::InQuint, "InQuint"},
                   {platform::Ease::OutQuint, "OutQuint"}, {platform::Ease::InOutQuint, "InOutQuint"},
                   {platform::Ease::InExpo, "InExpo"}, {platform::Ease::OutExpo, "OutExpo"},
                   {platform::Ease::InOutExpo, "InOutExpo"}, {platform::Ease::InCirc, "InCirc"},
                   {platform::Ease::OutCirc, "OutCirc"}, {platform::Ease::InOutCirc, "InOutCirc"},
                   {platform::Ease::InBack, "InBack"}, {platform::Ease::OutBack, "OutBack"},
                   {platform::Ease::InOutBack, "InOutBack"}, {platform::Ease::InElastic, "InElastic"},
                   {platform::Ease::OutElastic, "OutElastic"}, {platform::Ease::InOutElastic, "InOutElastic"},
                   {platform::Ease::InBounce, "InBounce"}, {platform::Ease::OutBounce, "OutBounce"},
                   {platform::Ease::InOutBounce, "InOutBounce"})
