/*
 * Answers questions about a hit through its collider and rigidbody pointers, giving null or zero
 * velocity where the pointer is null.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Vector3 RaycastHit::PointVelocity() const {
    return rigidbody ? rigidbody->GetPointVelocity(point) : Vector3(0.0f);
}

}  // namespace platform
