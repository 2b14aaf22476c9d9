#pragma once
// MoxCharacterAnimationThirdPerson: drives the model's animator from the controller's animation state
// and hands the animator's root motion back to the controller.
//
// Every frame it sets "Forward" and "Right" (the smoothed request in the character's frame), "Turn"
// (how fast the body turns), "Crouch", "OnGround", "IsStrafing", "Jump" in the air and "JumpLeg" as a
// jump starts; the animator blends idle, walk and run by "Forward" and its root motion comes back here
// (OnAnimatorMove), which passes it to the controller's Move. It sits on the model next to the
// Animator, before it, so that the parameters are set before the animator updates.

#include <string>

#include "game/character/mox_character_animation_base.h"
#include "platform/animation/root_motion_receiver.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}

namespace quarrow {

class MoxCharacterThirdPerson;

class MoxCharacterAnimationThirdPerson : public MoxCharacterAnimationBase,
                                         public platform::IRootMotionReceiver {
    QUARROW_TYPE(MoxCharacterAnimationThirdPerson, MoxCharacterAnimationBase)
public:
    static constexpr const char* kGroundedDirectional = "Grounded Directional";
    static constexpr const char* kGroundedStrafe = "Grounded Strafe";

    platform::Ref<MoxCharacterThirdPerson> characterController;
    float turnSensitivity = 0.2f;
    float turnSpeed = 5.0f;
    float runCycleLegOffset = 0.2f;
    float animSpeedMultiplier = 1.0f;
    platform::Ref<platform::Animator> animator;

    static void DeclareFields(platform::Fields<MoxCharacterAnimationThirdPerson>& f);

    // The base layer plays "Grounded Directional" or "Grounded Strafe".
    bool IsGrounded() const;
    // What keeps this model from walking its character (no animator, no controller on it, a controller
    // that does not bind, no clip with forward root motion on the base layer), or empty.
    std::string SetUpProblem();

    void OnAnimatorMove(const platform::Vector3& aDeltaPosition,
                        const platform::Quaternion& aDeltaRotation) override;

    void Update() override;

protected:
    void Awake() override;
    void Start() override;
    void FindParts();

    platform::Vector3 _lastForward{0.0f, 0.0f, 1.0f};
    float _deltaAngle = 0.0f;
    bool _lastJump = false;
};

}  // namespace quarrow
