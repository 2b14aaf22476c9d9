#pragma once
// A state of a controller layer, as authored: a clip, or a 1-D blend tree of clips by a float
// parameter, or nothing (an empty state: the layer then leaves the pose to the layers below).
//
//   { "name": "Grounded Directional", "speed": 1,
//     "blendTree": { "parameter": "Forward", "children": [
//         { "clip": "Animation/Clips/idle", "threshold": 0 },
//         { "clip": "Animation/Clips/walk", "threshold": 0.5 },
//         { "clip": "Animation/Clips/run", "threshold": 1 } ] },
//     "turn": { "parameter": "Turn", "degreesPerSecond": 30 },
//     "transitions": [ ... ] }
//
// A blend tree weighs the two children whose thresholds enclose the parameter (thresholds ascend) and
// plays them with one shared phase, its cycle the weighted mix of theirs. "turn" makes the state turn
// its character by root motion: the parameter times degreesPerSecond, positive to the left.

#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_transition.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {

struct BlendTreeChild {
    Ref<AnimationClip> clip;
    float threshold = 0.0f;

    static void DeclareFields(Fields<BlendTreeChild>& f) {
        f.Add("clip", &BlendTreeChild::clip);
        f.Add("threshold", &BlendTreeChild::threshold);
    }
};

struct BlendTree {
    std::string parameter;
    std::vector<BlendTreeChild> children;

    static void DeclareFields(Fields<BlendTree>& f) {
        f.Add("parameter", &BlendTree::parameter);
        f.Add("children", &BlendTree::children);
    }
};

struct StateTurn {
    std::string parameter;
    float degreesPerSecond = 0.0f;

    static void DeclareFields(Fields<StateTurn>& f) {
        f.Add("parameter", &StateTurn::parameter);
        f.Add("degreesPerSecond", &StateTurn::degreesPerSecond);
    }
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    BlendTree blendTree;
    float speed = 1.0f;
    StateTurn turn;
    std::vector<AnimatorTransition> transitions;

    static void DeclareFields(Fields<AnimatorState>& f) {
        f.Add("name", &AnimatorState::name);
        f.Add("clip", &AnimatorState::clip);
        f.Add("blendTree", &AnimatorState::blendTree);
        f.Add("speed", &AnimatorState::speed);
        f.Add("turn", &AnimatorState::turn);
        f.Add("transitions", &AnimatorState::transitions);
    }
};

}  // namespace platform
