#pragma once
// ICollisionListener: implemented by components that want to hear about solid contacts beginning and
// ending. Delivered like trigger reports (see trigger_listener.h), for pairs of non-trigger colliders of
// which at least one moves with a dynamic (non-kinematic) rigid body.

#include "platform/core/math.h"

namespace platform {

class Collider;
class Rigidbody;

// One side's view of a contact, valid during the call only.
struct Collision {
    // The other side.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Velocity of this side relative to the other at the contact (zero for exits).
    Vector3 relativeVelocity{0.0f};
    // The deepest contact point, and the normal there pointing from the other side towards this one.
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& /*aCollision*/) {}
    virtual void OnCollisionExit(const Collision& /*aCollision*/) {}
};

}  // namespace platform
