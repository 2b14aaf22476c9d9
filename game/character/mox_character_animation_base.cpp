/*
 * Keeps a child model at the pose it had under its parent, either gliding towards it in world
 * space or sitting on it exactly. CaptureLocalPose records that pose once, and Follow blends
 * towards it from the world pose stored at the end of the previous move. FixedUpdate and
 * LateUpdate share the work, with animatePhysics choosing which of them calls Follow.
 */
#include "game/character/mox_character_animation_base.h"

#include <algorithm>

#include "framework/utils/a.h"
#include "game/character/mox_character_base.h"
#include "platform/core/game_object.h"
#include "platform/core/object_path.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace quarrow {

// Start, Follow and SnapToCharacter all call this, and the first call wins. A later capture could
// take a lagging pose for the rest pose.
void MoxCharacterAnimationBase::CaptureLocalPose() {
    if (_captured) return;
    _captured = true;
    platform::Transform* t = transform();
    _localPosition = t->localPosition();
    _localRotation = t->localRotation();
    _lastPosition = t->position();
    _lastRotation = t->rotation();
}

void MoxCharacterAnimationBase::Start() {
    CaptureLocalPose();
    platform::Transform* parent = transform()->parent();
    if (!parent || !parent->gameObject()->GetComponent<MoxCharacterBase>()) {
        moxwork::utils::A::Warning("Animation controllers should be parented to character controllers! ('" +
                                       platform::PathFromSceneRoot(*gameObject()) + "')",
                                   "[MoxCharacterAnimationBase]", this);
    }
}

void MoxCharacterAnimationBase::Follow(float aDeltaTime) {
    CaptureLocalPose();
    platform::Transform* t = transform();
    platform::Transform* parent = t->parent();
    if (!parent) return;
    const platform::Vector3 target = parent->TransformPoint(_localPosition);
    const platform::Quaternion targetRotation = parent->rotation() * _localRotation;
    if (smoothFollow) {
        // The blend starts from the stored world pose because the parent's own movement has
        // already carried the child along. At speed 20 a step of 0.016 s closes 0.32 of the gap,
        // and from 0.05 s upwards the clamp puts the model right on the target.
        const float f = std::clamp(aDeltaTime * smoothFollowSpeed, 0.0f, 1.0f);
        const platform::Vector3 position = _lastPosition + (target - _lastPosition) * f;
        const platform::Quaternion rotation = glm::normalize(glm::slerp(_lastRotation, targetRotation, f));
        t->SetPositionAndRotation(position, rotation);
    } else {
        t->SetLocalPositionAndRotation(_localPosition, _localRotation);
    }
    _lastPosition = t->position();
    _lastRotation = t->rotation();
}

void MoxCharacterAnimationBase::SnapToCharacter() {
    CaptureLocalPose();
    platform::Transform* t = transform();
    t->SetLocalPositionAndRotation(_localPosition, _localRotation);
    // Storing the snapped pose keeps the next smooth Follow from gliding in from the old place.
    _lastPosition = t->position();
    _lastRotation = t->rotation();
}

void MoxCharacterAnimationBase::FixedUpdate() {
    if (animatePhysics) Follow(platform::Time::deltaTime());
}

void MoxCharacterAnimationBase::LateUpdate() {
    if (!animatePhysics) Follow(platform::Time::deltaTime());
}

}  // namespace quarrow
