/*
 * Turns an effect id into a template name, takes an instance from the pool of that name and plays
 * it at a position.
 */
#include "game/effects/effect_preset.h"

#include "game/effects/instant_effect.h"
#include "game/effects/take_from_pool.h"
#include "platform/core/game_object.h"

namespace quarrow {

void EffectPreset::Awake() {
    _t = transform();
}

std::optional<std::string_view> EffectPreset::Get(EffectId aId) const {
    // A linear search where order matters: if two items share an id, the later one is never
    // chosen.
    for (const EffectItem& item : effects) {
        if (item.effectId == aId) return item.template_.name();
    }
    return std::nullopt;
}

bool EffectPreset::Make(EffectId aId, const platform::Vector3& aPosition) {
    const std::optional<std::string_view> name = Get(aId);
    if (!name) return false;
    // Taking it from the pool registers its entity with the engine (the effect's pool hook).
    InstantEffect* effect = TakeFromPool<InstantEffect>(*name, "[EffectPreset]");
    if (!effect) return false;
    effect->Play(aPosition);
    return true;
}

bool EffectPreset::Make(EffectId aId) {
    // Falls back to a direct lookup when called before Awake has filled _t.
    platform::Transform* t = _t ? _t.Get() : transform();
    return Make(aId, t->position());
}

}  // namespace quarrow
