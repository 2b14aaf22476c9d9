#pragma once
// MeleeAttackReceiver: marks what a melee swing can hit and records one hit until DamageSystem applies
// it (on the next frame's pass). Only objects that also carry a Health count as targets.

#include "game/character/health.h"
#include "platform/core/ref.h"

namespace quarrow {

class MeleeAttackReceiver : public platform::Component {
    QUARROW_TYPE(MeleeAttackReceiver, platform::Component)
public:
    // The recorded hit: what it deals, where it landed, who dealt it.
    float Damage = 0.0f;
    platform::Vector3 ImpactPoint{0.0f};
    // Not set by the game; kept for hits that push.
    platform::Vector3 Impulse{0.0f};
    platform::Ref<Health> AttackerHealth;
    bool HasHit = false;

    // Records a hit by the attacker whose health is aAttacker (its damage is what the hit deals).
    void ApplyHit(const platform::Vector3& aImpactPoint, Health* aAttacker) {
        AttackerHealth = aAttacker;
        Damage = aAttacker ? aAttacker->damage : 0.0f;
        ImpactPoint = aImpactPoint;
        HasHit = true;
    }
};

}  // namespace quarrow
