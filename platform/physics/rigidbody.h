#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) move under forces and gravity.
//
// The body's pose is written back to its transform after every physics step; with interpolation on,
// the transform shows the pose between the last two steps during the frame (smooth on screens faster
// than the step), while position() and rotation() read the physics pose itself. Moving the transform
// by hand teleports the body at the next step or query.
//
// Kinematic bodies are not moved by forces or contacts; they are moved with MovePosition and
// MoveRotation, which reach the target over the next step, so that what they push and carry gets the
// velocity they moved at. On a dynamic body MovePosition and MoveRotation teleport.
//
// Angles are radians for angular velocity (per second) and degrees nowhere here.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

class btRigidBody;

namespace platform {

enum class ForceMode : int {
    // Newtons, over the next step (mass matters).
    Force = 0,
    // Metres per second², over the next step (mass ignored).
    Acceleration = 5,
    // Newton-seconds, at once (mass matters).
    Impulse = 1,
    // Metres per second, at once (mass ignored).
    VelocityChange = 2
};

enum class RigidbodyInterpolation : int { None = 0, Interpolate = 1 };

// Frozen axes, in world space; a bit set per axis.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::RigidbodyInterpolation, {platform::RigidbodyInterpolation::None, "None"},
                   {platform::RigidbodyInterpolation::Interpolate, "Interpolate"})

namespace platform {

class PhysicsWorld;

class Rigidbody final : public Component {
    QUARROW_TYPE(Rigidbody, Component)
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return _mass; }
    // Kilograms; values below 1e-4 are raised to it.
    void SetMass(float aMass);
    // Linear and angular drag: the share of velocity lost per second (0: none).
    float drag() const { return _drag; }
    void SetDrag(float aDrag) { _drag = aDrag < 0.0f ? 0.0f : aDrag; }
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float aDrag) { _angularDrag = aDrag < 0.0f ? 0.0f : aDrag; }

    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool aUse);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool aKinematic);
    RigidbodyInterpolation interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation aMode) { _interpolation = aMode; }

    // RigidbodyConstraints bits.
    int constraints() const { return _constraints; }
    void SetConstraints(int aConstraints);
    bool freezeRotation() const { return (_constraints & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool aFreeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& aVelocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& aVelocity);

    // The physics pose of the object (its transform's pivot), which interpolation does not touch.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports.
    void SetPosition(const Vector3& aPosition);
    void SetRotation(const Quaternion& aRotation);
    void MovePosition(const Vector3& aPosition);
    void MoveRotation(const Quaternion& aRotation);

    void AddForce(const Vector3& aForce, ForceMode aMode = ForceMode::Force);
    void AddTorque(const Vector3& aTorque, ForceMode aMode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& aForce, const Vector3& aWorldPoint,
                            ForceMode aMode = ForceMode::Force);

    // Velocity of the body's material at a world point (linear plus the spin's share).
    Vector3 GetPointVelocity(const Vector3& aWorldPoint) const;
    // The centre of mass in the object's local space: the volume-weighted centre of the body's solid
    // colliders unless set.
    Vector3 centerOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(const Vector3& aLocalCenter);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // A body at rest for a while sleeps until something touches it or it is woken; setting a velocity
    // or adding a force wakes it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    static void DeclareFields(Fields<Rigidbody>& f) {
        f.Add("mass", &Rigidbody::_mass);
        f.Add("drag", &Rigidbody::_drag);
        f.Add("angularDrag", &Rigidbody::_angularDrag);
        f.Add("useGravity", &Rigidbody::_useGravity);
        f.Add("isKinematic", &Rigidbody::_isKinematic);
        f.Add("interpolation", &Rigidbody::_interpolation);
        f.Add("constraints", &Rigidbody::_constraints);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFreeing() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    int _constraints = kConstraintsNone;
    Vector3 _centerOfMass{0.0f};
    bool _centerOfMassSet = false;
    // Kept while the body is out of the world, and handed to it when it comes back.
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
    // The physics world's record, and its Bullet body while the component is enabled.
    int _slot = -1;
    btRigidBody* _body = nullptr;
};

}  // namespace platform
