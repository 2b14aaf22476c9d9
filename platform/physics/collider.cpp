/*
 * Passes a collider's life cycle and property changes on to the current PhysicsWorld, which keeps
 * its own record of each collider. The setters return early on an equal value, so the world hears
 * only of real changes.
 */
#include "platform/physics/collider.h"

#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace platform {

Collider::~Collider() {
    // Components are freed through the world, which calls OnFreeing first; this is the safety net for a
    // collider deleted some other way.
    if (_slot >= 0) PhysicsWorld::Current().ColliderFreeing(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().ColliderEnabled(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Current().ColliderDisabled(*this);
}

void Collider::OnFreeing() {
    PhysicsWorld::Current().ColliderFreeing(*this);
}

void Collider::SetIsTrigger(bool aTrigger) {
    if (aTrigger == _isTrigger) return;
    _isTrigger = aTrigger;
    PhysicsWorld::Current().ColliderChanged(*this);
}

void Collider::SetCenter(const Vector3& aCenter) {
    if (aCenter == _center) return;
    _center = aCenter;
    PhysicsWorld::Current().ColliderChanged(*this);
}

void Collider::ShapeChanged() {
    PhysicsWorld::Current().ColliderChanged(*this);
}

const PhysicsMaterial& Collider::EffectiveMaterial() const {
    // A null reference falls back to the default, so callers need no null check.
    const PhysicsMaterial* m = _material.Get();
    return m ? *m : PhysicsMaterial::Default();
}

Rigidbody* Collider::attachedRigidbody() const {
    return PhysicsWorld::Current().ResolveOwner(*this);
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const {
    // Vertices before this index were there already and must not be transformed again; this lets
    // several colliders share the arrays.
    const size_t firstVertex = aVertices.size();
    AppendLocalTriangles(aVertices, aIndices);
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    // The centre is added before the matrix, so scale and rotation act on it too: x 0.5 with
    // centre 1 at scale 2 becomes 3, before the object's position.
    for (size_t i = firstVertex; i < aVertices.size(); ++i)
        aVertices[i] = Vector3(toWorld * Vector4(aVertices[i] + _center, 1.0f));
}

}  // namespace platform
