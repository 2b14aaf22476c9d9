#pragma once
// RaycastHit: what a ray or sphere cast found. The pointers are valid for the current frame; keep a
// Ref if the collider is needed later.

#include "platform/core/math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    // Where the cast touched the collider, and the surface normal there (unit length, facing the cast).
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    // From the cast's origin to where the ray (or the sphere's centre) was when it touched.
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The rigid body the collider moves with, or null for static colliders.
    Rigidbody* rigidbody = nullptr;

    Transform* transform() const;
    // Velocity of the surface at the hit point (a moving platform's), zero for static colliders.
    Vector3 PointVelocity() const;
};

}  // namespace platform
