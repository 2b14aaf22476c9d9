/*
 * Turns a tile's local track points into world points and plays the tile's appearance, with the
 * scale driven by one tween that a new animation replaces.
 */
#include "game/construction/rail.h"

#include "game/effects/effect_preset.h"
#include "platform/tween/tween_manager.h"

namespace quarrow {

platform::Vector3 Rail::Item(int aIndex) const {
    // An index out of range gives the tile's own position, so First and Last also work on a tile
    // without points. Scale is left out of the sum below, so the points are right even while the
    // tile is still growing.
    if (aIndex < 0 || aIndex >= Count()) return Position();
    const platform::Transform* t = transform();
    return t->position() + t->rotation() * points[static_cast<size_t>(aIndex)];
}

void Rail::BuildAnimation() {
    _tweenScale.Kill();
    platform::Transform* t = transform();
    // Zeroed at once, so the tile does not show at full size before the tween's first step.
    t->SetLocalScale(platform::Vector3(0.0f));
    platform::Ref<platform::Transform> ref(t);
    _tweenScale = platform::tween::FromTo(
                      [ref](float aScale) {
                          if (platform::Transform* tr = ref.Get())
                              tr->SetLocalScale(platform::Vector3(aScale));
                      },
                      0.0f, 1.0f, 0.5f)
                      .SetLink(platform::Ref<platform::Object>(gameObject()));
    if (buildCurve.Empty()) {
        _tweenScale.SetEase(platform::Ease::OutBack);
    } else {
        _tweenScale.SetEase(buildCurve);
    }
    if (auto* effects = GetComponent<EffectPreset>())
        effects->Make(EffectId::Build, Position() + platform::Vector3(0.0f, 0.3f, 0.0f));
}

}  // namespace quarrow
