#pragma once
// MoxCharacterAnimationMelee: the model side of melee. When its character starts an action it
// cross-fades into the action's state, lowers the right hand's IK weight for a second (the swing is
// the clip's), and after delayBeforePhysicsHit raises PhysicsBlow, which the damage side reads and
// clears when it lands the hit.

#include "game/character/mox_character_animation_third_person.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {
class FullBodyIK;
}

namespace quarrow {

class MoxCharacterMelee;

class MoxCharacterAnimationMelee : public MoxCharacterAnimationThirdPerson {
    QUARROW_TYPE(MoxCharacterAnimationMelee, MoxCharacterAnimationThirdPerson)
public:
    static constexpr float kRestHandWeight = 0.45f;

    platform::Ref<platform::FullBodyIK> bodyIk;
    float delayBeforePhysicsHit = 0.5f;

    static void DeclareFields(platform::Fields<MoxCharacterAnimationMelee>& f);

    // Raised when an action's blow lands; cleared by whoever deals the hit.
    bool PhysicsBlow = false;

    void Update() override;

protected:
    void Awake() override;

    platform::Ref<MoxCharacterMelee> _melee;
    float _handWeightTimer = 0.0f;
    bool _handWeightReturning = false;
    float _blowTimer = 0.0f;
    bool _blowPending = false;
};

}  // namespace quarrow
