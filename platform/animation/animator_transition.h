#pragma once
// A transition between two states of a layer, as a controller authors it:
//
//   { "to": "Sit", "conditions": [ { "parameter": "Seat", "mode": "If" } ], "duration": 0.25 }
//
// It fires when all its conditions hold and, with "hasExitTime", once the state has played to
// "exitTime" (normalised: 1 is the end of the first loop). "duration" is the cross-fade in seconds;
// "offset" the normalised time the target starts at. Condition modes: If / IfNot for bools, If for
// triggers (the trigger is consumed when the transition fires), Greater / Less for floats and
// integers, Equals / NotEquals for integers.

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/fields.h"

namespace platform {

enum class AnimatorConditionMode : int {
    If = 0,
    IfNot = 1,
    Greater = 2,
    Less = 3,
    Equals = 4,
    NotEquals = 5
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::AnimatorConditionMode, {platform::AnimatorConditionMode::If, "If"},
                   {platform::AnimatorConditionMode::IfNot, "IfNot"},
                   {platform::AnimatorConditionMode::Greater, "Greater"},
                   {platform::AnimatorConditionMode::Less, "Less"},
                   {platform::AnimatorConditionMode::Equals, "Equals"},
                   {platform::AnimatorConditionMode::NotEquals, "NotEquals"})

namespace platform {

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    static void DeclareFields(Fields<AnimatorCondition>& f) {
        f.Add("parameter", &AnimatorCondition::parameter);
        f.Add("mode", &AnimatorCondition::mode);
        f.Add("threshold", &AnimatorCondition::threshold);
    }
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.25f;
    float offset = 0.0f;
    // Any-state transitions only: whether it may fire while its target is already playing.
    bool canTransitionToSelf = false;

    static void DeclareFields(Fields<AnimatorTransition>& f) {
        f.Add("to", &AnimatorTransition::to);
        f.Add("conditions", &AnimatorTransition::conditions);
        f.Add("hasExitTime", &AnimatorTransition::hasExitTime);
        f.Add("exitTime", &AnimatorTransition::exitTime);
        f.Add("duration", &AnimatorTransition::duration);
        f.Add("offset", &AnimatorTransition::offset);
        f.Add("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    }
};

}  // namespace platform
