#pragma once
// MoxCharacterBase: the physical body of a character. A capsule on a rigid body whose rotation physics
// never touches (the controller turns it), gravity (the world's, or towards a target), the ground probe
// and the two friction materials the controller swaps between: none while moving, so the capsule
// slides along walls, and high while standing, so it does not slide down slopes.
//
// The chain above it (MoxCharacterThirdPerson, MoxCharacterPuppet, MoxCharacterMelee) moves the body
// only by the animator's root motion, handed in through Move.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/raycast_hit.h"

namespace platform {
class CapsuleCollider;
class PhysicsMaterial;
class Rigidbody;
}  // namespace platform

namespace quarrow {

class MoxCharacterBase : public platform::Component {
    QUARROW_TYPE(MoxCharacterBase, platform::Component)
public:
    MoxCharacterBase();
    ~MoxCharacterBase() override;

    // When set, gravity points towards it (and the character's up away from it).
    platform::Ref<platform::Transform> gravityTarget;
    float gravityMultiplier = 2.0f;
    // How far the ground may be below the feet for the character to count as standing on it.
    float airborneThreshold = 0.6f;
    float slopeStartAngle = 50.0f;
    float slopeEndAngle = 85.0f;
    float spherecastRadius = 0.1f;
    platform::LayerMask groundLayers = platform::LayerMask::Everything();

    static void DeclareFields(platform::Fields<MoxCharacterBase>& f) {
        f.Add("gravityTarget", &MoxCharacterBase::gravityTarget);
        f.Add("gravityMultiplier", &MoxCharacterBase::gravityMultiplier);
        f.Add("airborneThreshold", &MoxCharacterBase::airborneThreshold);
        f.Add("slopeStartAngle", &MoxCharacterBase::slopeStartAngle);
        f.Add("slopeEndAngle", &MoxCharacterBase::slopeEndAngle);
        f.Add("spherecastRadius", &MoxCharacterBase::spherecastRadius);
        f.Add("groundLayers", &MoxCharacterBase::groundLayers);
    }

    // Root motion of one animator update: a world displacement and turn (the animation side calls it).
    virtual void Move(const platform::Vector3& aDeltaPosition,
                      const platform::Quaternion& aDeltaRotation) = 0;

    platform::Rigidbody* body() const { return _r.Get(); }
    platform::CapsuleCollider* capsule() const { return _capsule.Get(); }
    platform::PhysicsMaterial* zeroFrictionMaterial() const { return _zeroFrictionMaterial.get(); }
    platform::PhysicsMaterial* highFrictionMaterial() const { return _highFrictionMaterial.get(); }

protected:
    void Awake() override;
    void Start() override;

    // Finds the body and the capsule and makes the materials, once (Awake, or the first use when the
    // component was added in code).
    void SetUpBody();

    // The ground below: a sphere of spherecastRadius cast down from airborneThreshold above the body
    // over twice that, against groundLayers. Without a hit the point is airborneThreshold below the
    // feet and the normal is up.
    virtual platform::RaycastHit GetSpherecastHit() const;
    // Degrees from the character's forward to aWorldDirection about its up (positive to the right).
    float GetAngleFromForward(const platform::Vector3& aWorldDirection) const;
    // Turns the body by aDegrees about aAxis through aPoint.
    void RigidbodyRotateAround(const platform::Vector3& aPoint, const platform::Vector3& aAxis,
                               float aDegrees);
    // Moves the capsule's height and centre towards their start values times aMultiplier.
    void ScaleCapsule(float aMultiplier, float aDeltaTime);

    platform::Vector3 Up() const;

    platform::Ref<platform::Rigidbody> _r;
    platform::Ref<platform::CapsuleCollider> _capsule;
    float _originalHeight = 0.0f;
    platform::Vector3 _originalCenter{0.0f};
    std::unique_ptr<platform::PhysicsMaterial> _zeroFrictionMaterial;
    std::unique_ptr<platform::PhysicsMaterial> _highFrictionMaterial;
    bool _bodySetUp = false;
};

}  // namespace quarrow
