#pragma once
// BuildReveal: an object a build pad's list brings into the level (a decoration, a piece of furniture
// with no behaviour of its own). Its model is hidden until the first accepted call on any port, which
// activates it and scales it in from nothing, with the ActionPrimary effect of an EffectPreset on the
// object when there is one. Beds and tables carry their own components instead, which also save.

#include "game/items/interactive_behaviour.h"
#include "platform/core/animation_curve.h"
#include "platform/tween/tween.h"

namespace quarrow {

class BuildReveal : public InteractiveBehaviour {
    QUARROW_TYPE(BuildReveal, InteractiveBehaviour)
public:
    platform::Ref<platform::Transform> model;
    float duration = 0.6f;
    // Eases the scale-in (back-out when left empty).
    platform::AnimationCurve curve;
    // The model shows from the start (a revealed state authored in the scene).
    bool startRevealed = false;

    static void DeclareFields(platform::Fields<BuildReveal>& f) {
        f.Add("model", &BuildReveal::model);
        f.Add("duration", &BuildReveal::duration);
        f.Add("curve", &BuildReveal::curve);
        f.Add("startRevealed", &BuildReveal::startRevealed);
    }

    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override;
    void Reveal(bool aAnimate);
    bool IsRevealed() const { return _revealed; }

protected:
    void Awake() override;
    void OnFreeing() override;

private:
    bool _revealed = false;
    platform::Tween _tweenScale;
};

}  // namespace quarrow
