#pragma once
// AnimatorController: the authored state machines an Animator runs, loaded by resource path
// (Resources::Load<AnimatorController>("Animation/hero_controller")).
//
//   { "type": "AnimatorController",
//     "rig": "Animation/character_rig",
//     "parameters": [ { "name": "Forward", "type": "Float" }, { "name": "Seat", "type": "Bool" } ],
//     "layers": [ { "name": "Base Layer", "states": [ ... ], "anyStateTransitions": [ ... ] } ] }
//
// See animator_layer.h, animator_state.h and animator_transition.h for the parts, docs/animation.md
// for the whole format. Everything is checked when the file loads; each problem is logged naming the
// file and where in it, and a controller with problems plays nothing.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animation_rig.h"
#include "platform/animation/animator_layer.h"
#include "platform/animation/animator_parameter.h"
#include "platform/animation/compiled_controller.h"
#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {

class AnimatorController final : public DataAsset {
    QUARROW_TYPE(AnimatorController, DataAsset)
public:
    Ref<AnimationRig> rig;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    static void DeclareFields(Fields<AnimatorController>& f) {
        f.Add("rig", &AnimatorController::rig);
        f.Add("parameters", &AnimatorController::parameters);
        f.Add("layers", &AnimatorController::layers);
    }

    void OnLoaded() override { Prepare(); }
    // Checks the authored data and builds the compiled form; a controller made in code calls it once
    // filled in (and again after changing it: animators using it then rebind). Returns IsValid().
    bool Prepare();
    bool IsValid() const { return _valid; }
    // Bumped by every Prepare, so animators notice a rebuilt controller.
    int version() const { return _version; }

    const CompiledController& compiled() const { return _compiled; }

private:
    CompiledController _compiled;
    bool _valid = false;
    int _version = 0;
};

}  // namespace platform
