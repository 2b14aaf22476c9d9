#pragma once
// MoxCharacterPuppet: a character whose body a ragdoll puppet can take over. While the puppet is not
// in its normal state (knocked over, getting up) the character takes no move requests, does not jump
// and only keeps itself upright against a gravity target; once the puppet is normal it steers again.
//
// The puppet is the RagdollPuppet among the siblings under the character's parent (the character's
// rig object holds the controller, the puppet and the trail points side by side). A character
// without one is always in control. propMuscle is the hand that holds the character's prop.

#include "game/character/mox_character_third_person.h"
#include "platform/core/ref.h"

namespace platform {
class PropHolder;
class RagdollPuppet;
}  // namespace platform

namespace quarrow {

class MoxCharacterPuppet : public MoxCharacterThirdPerson {
    QUARROW_TYPE(MoxCharacterPuppet, MoxCharacterThirdPerson)
public:
    platform::Ref<platform::PropHolder> propMuscle;
    platform::Ref<platform::RagdollPuppet> puppet;

    static void DeclareFields(platform::Fields<MoxCharacterPuppet>& f);

    // True without a puppet.
    bool IsPuppetNormal() const;

    void Move(const platform::Vector3& aDeltaPosition, const platform::Quaternion& aDeltaRotation) override;

protected:
    void Awake() override;
    void Rotate() override;
    bool Jump() override;
    void FindPuppet();
};

}  // namespace quarrow
