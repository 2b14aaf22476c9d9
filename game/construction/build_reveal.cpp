/*
 * Hides a model when the object wakes and brings it in on demand: Awake and CallAction both lead
 * to Reveal, which activates the model and leaves its scale to a single tween, killed when the
 * object is freed.
 */
#include "game/construction/build_reveal.h"

#include "game/effects/effect_preset.h"
#include "platform/tween/tween_manager.h"

namespace quarrow {

void BuildReveal::Awake() {
    InteractiveBehaviour::Awake();
    if (startRevealed) {
        Reveal(false);
    } else if (platform::Transform* m = model.Get()) {
        m->gameObject()->SetActive(false);
    }
}

void BuildReveal::OnFreeing() {
    _tweenScale.Kill();
}

bool BuildReveal::CallAction(platform::GameObject* aCaller, std::string_view aPort,
                             std::string_view aArguments) {
    if (!isActive) return false;
    if (!_revealed) Reveal(true);
    return FinishCall(aCaller, aPort, aArguments);
}

void BuildReveal::Reveal(bool aAnimate) {
    // Set before the model check, so a call on an object with no model still counts as its one
    // reveal.
    _revealed = true;
    platform::Transform* m = model.Get();
    if (!m) return;
    m->gameObject()->SetActive(true);
    // A tween still running would overwrite the scale set below.
    _tweenScale.Kill();
    if (!aAnimate) {
        m->SetLocalScale(platform::Vector3(1.0f));
        return;
    }
    // The setter runs on later frames, so it holds a Ref and checks it each time.
    platform::Ref<platform::Transform> ref(m);
    _tweenScale = platform::tween::FromTo(
                      [ref](float aScale) {
                          if (platform::Transform* t = ref.Get()) t->SetLocalScale(platform::Vector3(aScale));
                      },
                      0.0f, 1.0f, duration)
                      .SetLink(platform::Ref<platform::Object>(m->gameObject()));
    if (curve.Empty()) {
        _tweenScale.SetEase(platform::Ease::OutBack);
    } else {
        _tweenScale.SetEase(curve);
    }
    if (auto* effects = GetComponent<EffectPreset>()) effects->Make(EffectId::ActionPrimary, m->position());
}

}  // namespace quarrow
