#pragma once
// A layer of a controller, as authored:
//
//   { "name": "Carry", "weight": 1, "mask": "Arms", "blending": "Override", "defaultState": "Empty",
//     "states": [ ... ], "anyStateTransitions": [ ... ] }
//
// Layers apply in order over the first (the base layer, always at full weight). An Override layer
// replaces the channels its current state animates, on the parts of its mask, by its weight; an
// Additive layer adds its state's difference from the rig's defaults. "mask" names a mask of the
// controller's rig (no mask: every part). The default state is the first one unless named.

#include <string>
#include <vector>

#include "platform/animation/animator_state.h"
#include "platform/animation/animator_transition.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"

namespace platform {

enum class AnimatorLayerBlending : int { Override = 0, Additive = 1 };

}  // namespace platform

QUARROW_ENUM_NAMES(platform::AnimatorLayerBlending, {platform::AnimatorLayerBlending::Override, "Override"},
                   {platform::AnimatorLayerBlending::Additive, "Additive"})

namespace platform {

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    std::string mask;
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    static void DeclareFields(Fields<AnimatorLayer>& f) {
        f.Add("name", &AnimatorLayer::name);
        f.Add("weight", &AnimatorLayer::weight);
        f.Add("mask", &AnimatorLayer::mask);
        f.Add("blending", &AnimatorLayer::blending);
        f.Add("defaultState", &AnimatorLayer::defaultState);
        f.Add("states", &AnimatorLayer::states);
        f.Add("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
    }
};

}  // namespace platform
