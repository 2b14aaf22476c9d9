/*
 * Maps a tween's progress from 0 to 1 onto an eased value. EvaluateEase returns the two ends
 * directly and otherwise picks a formula, with helpers for the power, elastic and bounce families.
 * In-out curves join two half-size pieces that meet at 0.5. Back and elastic curves can leave the
 * range 0 to 1 on the way, so callers must not rely on the result staying inside it. Progress
 * itself is not clamped.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace platform {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

float OutBounce(float aT) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (aT < 1.0f / d1) return n1 * aT * aT;
    if (aT < 2.0f / d1) {
        aT -= 1.5f / d1;
        return n1 * aT * aT + 0.75f;
    }
    if (aT < 2.5f / d1) {
        aT -= 2.25f / d1;
        return n1 * aT * aT + 0.9375f;
    }
    aT -= 2.625f / d1;
    return n1 * aT * aT + 0.984375f;
}

// The phase shift that makes the elastic curve start (or end) exactly on its line.
void ElasticShape(const EaseOptions& aOptions, float aDefaultPeriod, float& aAmplitude, float& aPeriod,
                  float& aShift) {
    aPeriod = aOptions.period > 0.0f ? aOptions.period : aDefaultPeriod;
    aAmplitude = aOptions.amplitude;
    // Written as a negation so that NaN also falls back to 1. Below 1, asin would get an argument
    // above 1 and return NaN.
    if (!(aAmplitude >= 1.0f)) {
        aAmplitude = 1.0f;
        aShift = aPeriod / 4.0f;
    } else {
        // Solves for the shift at which the sine is 1 / amplitude, so that amplitude times sine is
        // exactly 1 at the end of the swing. Amplitude 2 and period 0.3 give 0.3 / 12 = 0.025.
        aShift = aPeriod / kTwoPi * std::asin(1.0f / aAmplitude);
    }
}

float Power(float aBase, int aExponent) {
    float r = 1.0f;
    for (int i = 0; i < aExponent; ++i)
        r *= aBase;
    return r;
}

float InPower(float aT, int aN) {
    return Power(aT, aN);
}
float OutPower(float aT, int aN) {
    return 1.0f - Power(1.0f - aT, aN);
}
float InOutPower(float aT, int aN) {
    // The factor makes both halves reach 0.5 in the middle. With aN = 2, 0.25 gives 2 * 0.0625 =
    // 0.125, and 0.75 gives 1 - 0.25 / 2 = 0.875.
    if (aT < 0.5f) return Power(2.0f, aN - 1) * Power(aT, aN);
    return 1.0f - Power(-2.0f * aT + 2.0f, aN) / 2.0f;
}
}  // namespace

float EvaluateEase(Ease aEase, float aT, const EaseOptions& aOptions) {
    // Every ease meets its ends exactly; saying so here keeps rounding from leaving a tween a hair off.
    if (aT == 0.0f) return 0.0f;
    if (aT == 1.0f) return 1.0f;
    const float t = aT;
    switch (aEase) {
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;

        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);

        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001, so the early return is what makes the
            // curve start at 0.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;

        case Ease::InCirc:
            // fmax keeps the root real when t lies outside 0 to 1: t = 1.1 would otherwise take
            // the root of -0.21.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                       : (std::sqrt(std::fmax(0.0f, 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f))) + 1.0f) /
                             2.0f;

        case Ease::InBack: {
            const float s = aOptions.overshoot;
            // Negative while t is below s / (s + 1), which is the pull backwards. With s = 1.5, t
            // = 0.5 gives 0.25 * (1.25 - 1.5) = -0.0625.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            const float s = aOptions.overshoot;
            const float u = t - 1.0f;
            // The mirror image of InBack: with s = 1.5, t = 0.5 gives 1.0625.
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            const float s = aOptions.overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }

        case Ease::InElastic: {
            float a, p, s;
            ElasticShape(aOptions, 0.3f, a, p, s);
            const float u = t - 1.0f;
            // u runs from -1 to 0 while the power of two grows the swing to full size. At u = 0
            // the shift makes the sine -1 / a, so the result is 1.
            return -(a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float a, p, s;
            ElasticShape(aOptions, 0.3f, a, p, s);
            return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            float a, p, s;
            ElasticShape(aOptions, 0.45f, a, p, s);
            const float u = 2.0f * t - 1.0f;
            // At u = 0 both halves give 0.5, because a times the sine is -1 there.
            if (u < 0.0f) return -0.5f * a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p);
            return 0.5f * a * std::exp2(-10.0f * u) * std::sin((u - s) * kTwoPi / p) + 1.0f;
        }

        case Ease::InBounce:
            // OutBounce run backwards and upside down, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then behaves like Linear.
    return t;
}

// Ties the name table's length to kEaseCount, so changing one without the other stops the build.
static_assert(std::size(EnumNames<Ease>::kEntries) == kEaseCount, "every ease has its name");

const char* EaseName(Ease aEase) {
    // The names are string literals, so each view ends in a terminator.
    const std::string_view name = EnumToName(aEase);
    // A value without a name yields "?", so callers get a printable string rather than a possibly
    // null pointer.
    return name.empty() ? "?" : name.data();
}

}  // namespace platform
