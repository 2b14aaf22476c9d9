#pragma once
// The form of a controller that animators run: every name resolved to an index, every list flattened,
// so that an update looks nothing up by name and allocates nothing. Built by AnimatorController when it
// loads; read-only afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animator_layer.h"
#include "platform/animation/animator_parameter.h"
#include "platform/animation/animator_transition.h"

namespace platform {

class AnimationClip;
class AnimationCurve;
class AnimationRig;

struct CompiledController {
    struct Parameter {
        int hash = 0;
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0.0f;
    };
    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int target = -1;  // state index (controller-wide)
        int firstCondition = 0;
        int conditionCount = 0;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = false;
    };
    // One channel of one clip, bound to a rig part.
    struct Binding {
        int part = -1;
        int channel = 0;
        const AnimationCurve* curve = nullptr;
    };
    struct Clip {
        const AnimationClip* clip = nullptr;
        int firstBinding = 0;
        int bindingCount = 0;
    };
    // A clip of a state, with its blend-tree threshold.
    struct Motion {
        int clip = -1;  // index into clips
        float threshold = 0.0f;
    };
    struct State {
        std::string name;
        std::string fullPath;  // "<layer>.<state>"
        int nameHash = 0;
        int fullPathHash = 0;
        int firstMotion = 0;
        int motionCount = 0;     // 0: an empty state
        int treeParameter = -1;  // -1: a single clip (or none)
        float speed = 1.0f;
        int turnParameter = -1;
        float turnSpeed = 0.0f;
        int firstTransition = 0;
        int transitionCount = 0;
        // Which (part, channel) pairs any of its clips animates: one byte per pair, at this offset.
        size_t animatedOffset = 0;
    };
    struct Layer {
        std::string name;
        int nameHash = 0;
        float weight = 1.0f;
        int mask = -1;  // rig mask, -1: every part
        AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
        int defaultState = 0;
        int firstState = 0;
        int stateCount = 0;
        int firstAnyTransition = 0;
        int anyTransitionCount = 0;
    };

    const AnimationRig* rig = nullptr;
    int partCount = 0;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Condition> conditions;
    std::vector<Motion> motions;
    std::vector<Clip> clips;
    std::vector<Binding> bindings;
    std::vector<uint8_t> animated;
    int maxEvents = 0;
};

}  // namespace platform
