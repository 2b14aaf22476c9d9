#pragma once
// An animator parameter as a controller declares it: {"name": "Forward", "type": "Float", "default": 0}.
// Bools read a non-zero default as true; integers round it.

#include <string>

#include "platform/core/enum_names.h"
#include "platform/core/fields.h"

namespace platform {

enum class AnimatorParameterType : int { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

}  // namespace platform

QUARROW_ENUM_NAMES(platform::AnimatorParameterType, {platform::AnimatorParameterType::Float, "Float"},
                   {platform::AnimatorParameterType::Int, "Int"},
                   {platform::AnimatorParameterType::Bool, "Bool"},
                   {platform::AnimatorParameterType::Trigger, "Trigger"})

namespace platform {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;

    static void DeclareFields(Fields<AnimatorParameter>& f) {
        f.Add("name", &AnimatorParameter::name);
        f.Add("type", &AnimatorParameter::type);
        f.Add("default", &AnimatorParameter::defaultValue);
    }
};

}  // namespace platform
