/*
 * Each override asks IsPuppetNormal on every call and hands over to MoxCharacterThirdPerson when
 * it returns true, so control switches between puppet and player without any stored transition.
 * The base's physics step still runs while the puppet is down. Gravity and the ground check
 * therefore go on, and only root motion, steering and jumping are replaced.
 */
#include "game/character/mox_character_puppet.h"

#include "framework/utils/mox_vector.h"
#include "game/character/mox_user_control_third_person.h"
#include "platform/core/game_object.h"
#include "platform/ik/prop_holder.h"
#include "platform/ik/ragdoll_puppet.h"
#include "platform/physics/rigidbody.h"

namespace quarrow {

using moxwork::utils::MoxVector;

void MoxCharacterPuppet::DeclareFields(platform::Fields<MoxCharacterPuppet>& f) {
    f.Add("propMuscle", &MoxCharacterPuppet::propMuscle);
    f.Add("puppet", &MoxCharacterPuppet::puppet);
}

void MoxCharacterPuppet::Awake() {
    MoxCharacterThirdPerson::Awake();
    FindPuppet();
    if (!propMuscle) propMuscle = gameObject()->GetComponentInChildren<platform::PropHolder>(true);
}

void MoxCharacterPuppet::FindPuppet() {
    // A puppet that is already assigned wins; otherwise the first sibling in child order that has
    // one is taken.
    if (puppet) return;
    platform::Transform* parent = transform()->parent();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        platform::GameObject* sibling = parent->GetChild(i)->gameObject();
        if (auto* p = sibling->GetComponent<platform::RagdollPuppet>()) {
            puppet = p;
            return;
        }
    }
}

bool MoxCharacterPuppet::IsPuppetNormal() const {
    return !puppet || puppet->IsNormal();
}

void MoxCharacterPuppet::Move(const platform::Vector3& aDeltaPosition,
                              const platform::Quaternion& aDeltaRotation) {
    if (IsPuppetNormal()) {
        MoxCharacterThirdPerson::Move(aDeltaPosition, aDeltaRotation);
    } else if (userControl) {
        // The root motion is dropped, not gathered, so it cannot come out as a burst of velocity
        // once the puppet is normal.
        userControl->ResetMovement();
    }
}

void MoxCharacterPuppet::Rotate() {
    if (IsPuppetNormal()) {
        MoxCharacterThirdPerson::Rotate();
        return;
    }
    if (!gravityTarget) return;
    const platform::Vector3 away = MoxVector::Normalized(transform()->position() - gravityTarget->position());
    // At the target's own position there is no direction away from it, so the rotation is left
    // alone.
    if (glm::dot(away, away) == 0.0f) return;
    transform()->SetRotation(glm::normalize(MoxVector::FromToRotation(Up(), away) * transform()->rotation()));
}

bool MoxCharacterPuppet::Jump() {
    if (!IsPuppetNormal()) return false;
    return MoxCharacterThirdPerson::Jump();
}

}  // namespace quarrow
