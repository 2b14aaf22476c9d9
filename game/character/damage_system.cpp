/*
 * Spends the hits that ApplyHit records on receivers, one pass per frame over the damage nodes.
 * HasHit is the hand-over: Apply does nothing until it is set and clears it at the end, so one
 * record takes health once.
 */
#include "game/character/damage_system.h"

#include "framework/core/mox_engine.h"
#include "game/character/breakable_object.h"
#include "game/effects/effect_preset.h"
#include "game/effects/sound_preset.h"
#include "platform/core/game_object.h"

namespace quarrow {

void DamageSystem::AddedToEngine() {
    _nodes = moxwork::core::MoxEngine::GetNodes<DamageNode>();
}

void DamageSystem::Execute() {
    if (!_nodes) return;
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        if (i >= _nodes->Count()) continue;
        Apply(*(*_nodes)[i]);
    }
}

void DamageSystem::Apply(DamageNode& aNode) {
    MeleeAttackReceiver& receiver = *aNode.receiver;
    if (!receiver.HasHit) return;
    platform::GameObject* object = receiver.gameObject();
    if (auto* effects = object->GetComponentInChildren<EffectPreset>(true))
        effects->Make(EffectId::Hit, receiver.ImpactPoint);
    if (auto* sounds = object->GetComponentInChildren<SoundPreset>(true))
        sounds->Make(SoundId::Hit, receiver.ImpactPoint);
    if (auto* breakable = object->GetComponent<BreakableObject>()) {
        const Health* attacker = receiver.AttackerHealth.Get();
        // The attacker's health may be gone by now, so the knock has to cope with a null
        // transform.
        breakable->MeleeHit(attacker ? attacker->transform() : nullptr);
    }
    Health& health = *aNode.health;
    // Stored before SetValue, which raises EventHealthChanged straight away; a listener reading
    // ImpactPoint then gets this hit's point.
    health.ImpactPoint = receiver.ImpactPoint;
    if (!health.Immortal) health.SetValue(health.Value() - receiver.Damage);
    receiver.HasHit = false;
}

}  // namespace quarrow
