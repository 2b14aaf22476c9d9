/*
 * Turns the component's setters and forces into changes to its Bullet body, or into stored values
 * while there is none. Settings such as mass, gravity and constraints are stored first and then
 * announced to PhysicsWorld, which is handed only the component. Velocity and force writes go
 * straight to _body and are skipped when it is null or the body is kinematic. Poses go through
 * PhysicsWorld both ways, because Bullet places a body by its centre of mass while callers use the
 * pivot.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace platform {

Rigidbody::~Rigidbody() {
    // A body that was never enabled has no record, so there is nothing to give back.
    if (_slot >= 0) PhysicsWorld::Current().BodyFreeing(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Current().BodyDisabled(*this);
}

void Rigidbody::OnFreeing() {
    PhysicsWorld::Current().BodyFreeing(*this);
}

void Rigidbody::SetMass(float aMass) {
    // Bullet treats a mass of 0 as immovable, so the floor keeps the body dynamic: 0 or -5 becomes
    // 0.0001.
    _mass = std::max(aMass, 1e-4f);
    PhysicsWorld::Current().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool aUse) {
    if (aUse == _useGravity) return;
    _useGravity = aUse;
    PhysicsWorld::Current().BodyChanged(*this);
    // Bullet applies gravity only to active bodies, so one asleep in mid-air would hang there
    // without this.
    if (aUse) WakeUp();
}

void Rigidbody::SetIsKinematic(bool aKinematic) {
    if (aKinematic == _isKinematic) return;
    _isKinematic = aKinematic;
    PhysicsWorld::Current().BodyChanged(*this);
}

void Rigidbody::SetConstraints(int aConstraints) {
    _constraints = aConstraints & kFreezeAll;
    PhysicsWorld::Current().BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool aFreeze) {
    // Only the three rotation bits (112) change. With position Y frozen (4), true gives 116 and
    // false gives 4 again; false also clears a rotation axis that was frozen on its own.
    SetConstraints(aFreeze ? (_constraints | kFreezeRotation) : (_constraints & ~kFreezeRotation));
}

Vector3 Rigidbody::velocity() const {
    return _body ? FromBullet(_body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& aVelocity) {
    // Stored even when Bullet does not take it. While a kinematic body has a Bullet body,
    // velocity() reads that one, so the stored value does not show.
    _velocity = aVelocity;
    if (!_body || _isKinematic) return;
    _body->setLinearVelocity(ToBullet(aVelocity));
    _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return _body ? FromBullet(_body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& aVelocity) {
    _angularVelocity = aVelocity;
    if (!_body || _isKinematic) return;
    _body->setAngularVelocity(ToBullet(aVelocity));
    _body->activate(true);
}

Vector3 Rigidbody::position() const {
    return FromBullet(PhysicsWorld::Current().BodyObjectPose(*this).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    return FromBullet(PhysicsWorld::Current().BodyObjectPose(*this).getRotation());
}

void Rigidbody::SetPosition(const Vector3& aPosition) {
    PhysicsWorld::Current().Teleport(*this, &aPosition, nullptr);
}

void Rigidbody::SetRotation(const Quaternion& aRotation) {
    PhysicsWorld::Current().Teleport(*this, nullptr, &aRotation);
}

void Rigidbody::MovePosition(const Vector3& aPosition) {
    PhysicsWorld::Current().SetMoveTarget(*this, &aPosition, nullptr);
}

void Rigidbody::MoveRotation(const Quaternion& aRotation) {
    PhysicsWorld::Current().SetMoveTarget(*this, nullptr, &aRotation);
}

void Rigidbody::AddForce(const Vector3& aForce, ForceMode aMode) {
    if (!_body || _isKinematic) return;
    const btVector3 f = ToBullet(aForce);
    switch (aMode) {
        case ForceMode::Force:
            _body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so it cancels: 3 m/s² on a mass of 2 is a force of
            // 6.
            _body->applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly bypasses the linear factor that the applyCentral calls
            // multiply in, so it is applied by hand; an axis with factor 0 stays still.
            _body->setLinearVelocity(_body->getLinearVelocity() + f * _body->getLinearFactor());
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& aTorque, ForceMode aMode) {
    if (!_body || _isKinematic) return;
    const btVector3 t = ToBullet(aTorque);
    switch (aMode) {
        case ForceMode::Force:
            _body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(t);
            break;
        // With a 0.02 s step, 10 rad/s² adds 0.2 rad/s. Changing the velocity leaves out the
        // inertia tensor, which applyTorque would bring in.
        case ForceMode::Acceleration:
            // An angular acceleration held over the next step.
            _body->setAngularVelocity(_body->getAngularVelocity() +
                                      t * _body->getAngularFactor() * Time::fixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            _body->setAngularVelocity(_body->getAngularVelocity() + t * _body->getAngularFactor());
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& aForce, const Vector3& aWorldPoint, ForceMode aMode) {
    if (!_body || _isKinematic) return;
    // Bullet wants the offset from the centre of mass, in world axes, not a world point.
    const btVector3 arm = ToBullet(aWorldPoint) - _body->getCenterOfMassPosition();
    const btVector3 f = ToBullet(aForce);
    switch (aMode) {
        case ForceMode::Force:
            _body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            _body->applyForce(f * _mass, arm);
            break;
        case ForceMode::Impulse:
            _body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels for the linear part only; the spin still depends on the inertia
            // tensor.
            _body->applyImpulse(f * _mass, arm);
            break;
    }
    _body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& aWorldPoint) const {
    if (!_body) return _velocity;
    // Adds spin × arm to the linear velocity: spin (0, 2, 0) at arm (1, 0, 0) contributes (0, 0,
    // -2).
    return FromBullet(
        _body->getVelocityInLocalPoint(ToBullet(aWorldPoint) - _body->getCenterOfMassPosition()));
}

void Rigidbody::SetCenterOfMass(const Vector3& aLocalCenter) {
    _centerOfMass = aLocalCenter;
    _centerOfMassSet = true;
    PhysicsWorld::Current().BodyCenterChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag is cleared here; the old value in _centerOfMass is left as it is.
    _centerOfMassSet = false;
    PhysicsWorld::Current().BodyCenterChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (_body) return FromBullet(_body->getCenterOfMassPosition());
    return transform()->TransformPoint(_centerOfMass);
}

bool Rigidbody::IsSleeping() const {
    return _body && _body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!_body || _isKinematic) return;
    // Without zeroing both velocities, the old motion would resume on waking.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_body && !_isKinematic) _body->activate(true);
}

}  // namespace platform
