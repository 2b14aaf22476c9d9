/*
 * Prepares a character's rigid body and capsule, and gives derived controllers helpers for probing
 * the ground, measuring headings, turning the body and resizing the capsule. SetUpBody comes
 * first, as it finds the components and stores the capsule's original size that ScaleCapsule works
 * from. The probe and the heading helper fall back to the transform when there is no rigid body,
 * while the turning and resizing helpers do nothing without their component.
 */
#include "game/character/mox_character_base.h"

#include <algorithm>

#include "framework/utils/mox_vector.h"
#include "platform/core/game_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"

namespace quarrow {

using moxwork::utils::MoxVector;
using platform::Quaternion;
using platform::Vector3;

// Both are defined here because the header only forward-declares PhysicsMaterial, and unique_ptr
// needs the complete type to destroy it.
MoxCharacterBase::MoxCharacterBase() = default;
MoxCharacterBase::~MoxCharacterBase() = default;

void MoxCharacterBase::Awake() {
    SetUpBody();
}

void MoxCharacterBase::Start() {
    SetUpBody();
}

void MoxCharacterBase::SetUpBody() {
    if (_bodySetUp) return;
    // Set before the search, so components added after the first call are not picked up.
    _bodySetUp = true;
    _r = GetComponent<platform::Rigidbody>();
    _capsule = GetComponent<platform::CapsuleCollider>();
    if (_capsule) {
        _originalHeight = _capsule->height();
        _originalCenter = _capsule->center();
    }
    // Sliding along walls while moving; holding still on a slope while standing.
    _zeroFrictionMaterial = std::make_unique<platform::PhysicsMaterial>(
        0.0f, 0.0f, 0.0f, platform::PhysicsMaterialCombine::Minimum,
        platform::PhysicsMaterialCombine::Minimum);
    // Maximum lets the friction of 1 win over a more slippery ground, just as Minimum above lets 0
    // win over a rough wall.
    _highFrictionMaterial = std::make_unique<platform::PhysicsMaterial>(
        1.0f, 1.0f, 0.0f, platform::PhysicsMaterialCombine::Maximum,
        platform::PhysicsMaterialCombine::Minimum);
    if (_r) _r->SetFreezeRotation(true);
}

Vector3 MoxCharacterBase::Up() const {
    return transform()->up();
}

platform::RaycastHit MoxCharacterBase::GetSpherecastHit() const {
    const Vector3 up = Up();
    const Vector3 position = _r ? _r->position() : transform()->position();
    platform::RaycastHit hit;
    // Starting above the feet also finds ground that is level with them or a little higher. For
    // feet at height 2 and a threshold of 0.6, the cast starts at 2.6 and travels 1.2 down to 1.4.
    // Trigger volumes do not count as ground.
    const bool found = platform::Physics::SphereCast(position + up * airborneThreshold, spherecastRadius, -up,
                                                     hit, airborneThreshold * 2.0f, groundLayers,
                                                     platform::TriggerPolicy::Ignore);
    if (!found) {
        hit = platform::RaycastHit{};
        hit.point = position - up * airborneThreshold;
        hit.normal = up;
    }
    return hit;
}

float MoxCharacterBase::GetAngleFromForward(const Vector3& aWorldDirection) const {
    const Vector3 up = Up();
    const Vector3 direction = MoxVector::ProjectOnPlane(aWorldDirection, up);
    // A direction along the up axis has no heading once flattened, so it counts as straight ahead.
    if (glm::dot(direction, direction) < 1e-10f) return 0.0f;
    const Quaternion rotation = _r ? _r->rotation() : transform()->rotation();
    const Vector3 forward = MoxVector::ProjectOnPlane(rotation * platform::axes::kForward, up);
    return MoxVector::SignedAngle(forward, direction, up);
}

void MoxCharacterBase::RigidbodyRotateAround(const Vector3& aPoint, const Vector3& aAxis, float aDegrees) {
    if (!_r || aDegrees == 0.0f) return;
    const Quaternion turn = platform::AngleAxis(aDegrees, aAxis);
    const Vector3 position = _r->position();
    // Rotates the offset from the point, not the position itself. With the point at the origin, a
    // body at (1, 0, 0) turned 90 degrees about +Y ends at (0, 0, -1). Turning about the body's
    // own position leaves it in place, and the move is skipped.
    const Vector3 moved = aPoint + turn * (position - aPoint);
    if (moved != position) _r->MovePosition(moved);
    _r->MoveRotation(glm::normalize(turn * _r->rotation()));
}

void MoxCharacterBase::ScaleCapsule(float aMultiplier, float aDeltaTime) {
    if (!_capsule) return;
    // Targets come from the original size, so repeated calls do not compound. The height moves
    // twice as fast as the centre, which keeps the feet still when the centre sits at half height:
    // from height 2 and centre 1 with multiplier 0.5, both arrive after 0.25 s.
    const float height = _originalHeight * aMultiplier;
    const Vector3 center = _originalCenter * aMultiplier;
    if (_capsule->height() != height)
        _capsule->SetHeight(MoxVector::MoveTowards(_capsule->height(), height, aDeltaTime * 4.0f));
    if (_capsule->center() != center)
        _capsule->SetCenter(MoxVector::MoveTowards(_capsule->center(), center, aDeltaTime * 2.0f));
}

}  // namespace quarrow
