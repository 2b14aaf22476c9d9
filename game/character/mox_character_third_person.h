#pragma once
// MoxCharacterThirdPerson: turns a move request (MoxUserControlThirdPerson) into a walking character.
//
// The character moves only by root motion: every frame UpdateMovement smooths the request into the
// animation state ("Forward" 0 idle, 0.5 walk, 1 run), the animator plays the walk and run clips, and
// their root motion comes back through Move; every physics step FixedUpdateMovement turns the motion
// gathered since the last step into the body's velocity, turns the body towards the request, probes
// the ground, keeps the character on it (or lets gravity have it) and swaps the friction material.
// The capsule's zero friction while moving makes it slide along walls, its round bottom carries it up
// small ledges, and nothing ever lifts it up a wall.
//
// A character that lacks its body, its capsule, its animated model or a root-motion clip is reported
// once, naming its object, and stands still; so does one asked to move by a request that is not a
// finite vector (that request is ignored).

#include <string>

#include "game/character/mox_character_base.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace quarrow {

class MoxCharacterAnimationMelee;
class MoxCharacterAnimationThirdPerson;
class MoxUserControlThirdPerson;

enum class MoveMode : int { Directional = 0, Strafe = 1 };

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::MoveMode, {quarrow::MoveMode::Directional, "Directional"},
                   {quarrow::MoveMode::Strafe, "Strafe"})

namespace quarrow {

class MoxCharacterThirdPerson : public MoxCharacterBase {
    QUARROW_TYPE(MoxCharacterThirdPerson, MoxCharacterBase)
public:
    // What the animation side shows.
    struct AnimState {
        // Local: z forward (0 idle .. 1 run), x right.
        platform::Vector3 moveDirection{0.0f};
        bool jump = false;
        bool crouch = false;
        bool onGround = true;
        bool isStrafing = false;
        float yVelocity = 0.0f;
        bool doubleJump = false;
    };

    MoxCharacterThirdPerson();
    ~MoxCharacterThirdPerson() override;

    platform::Ref<MoxCharacterAnimationMelee> characterAnimation;
    platform::Ref<MoxUserControlThirdPerson> userControl;
    MoveMode moveMode = MoveMode::Directional;
    bool smoothPhysics = true;
    float smoothAccelerationTime = 0.2f;
    float linearAccelerationSpeed = 3.0f;
    float platformFriction = 7.0f;
    float groundStickyEffect = 4.0f;
    float maxVerticalVelocityOnGround = 3.0f;
    float velocityToGroundTangentWeight = 0.0f;
    bool lookInCameraDirection = false;
    float turnSpeed = 5.0f;
    float stationaryTurnSpeedMlp = 1.0f;
    bool smoothJump = true;
    float airSpeed = 6.0f;
    float airControl = 2.0f;
    float jumpPower = 12.0f;
    float jumpRepeatDelayTime = 0.0f;
    bool doubleJumpEnabled = false;
    float doubleJumpPowerMlp = 1.0f;
    platform::LayerMask wallRunLayers;
    float wallRunMaxLength = 1.0f;
    float wallRunMinMoveMag = 0.6f;
    float wallRunMinVelocityY = -1.0f;
    float wallRunRotationSpeed = 1.5f;
    float wallRunMaxRotationAngle = 70.0f;
    float wallRunWeightSpeed = 5.0f;
    float crouchCapsuleScaleMlp = 0.6f;

    static void DeclareFields(platform::Fields<MoxCharacterThirdPerson>& f);

    AnimState animState;

    // Under full root motion the animator moves the transform itself (no physics velocity).
    bool FullAnimatorMotion = false;
    bool OnGround = true;

    // Every frame, before new input is written (the character's system calls it).
    virtual void UpdateMovement();
    // Every physics step (the character's system calls it).
    virtual void FixedUpdateMovement();
    // Root motion; gathered until the next physics step.
    void Move(const platform::Vector3& aDeltaPosition, const platform::Quaternion& aDeltaRotation) override;

    // Puts the character at aPosition at once, standing still (the body, the gathered root motion, the
    // smoothed request and the model's smooth follow all start over there).
    void Teleport(const platform::Vector3& aPosition);

    // The animator plays one of the grounded states on its base layer.
    bool IsAnimatorGrounded() const;
    // A broken set-up was found (and reported): the character does not move.
    bool IsBroken() const { return _broken; }
    // Horizontal speed of the body, metres per second.
    float HorizontalSpeed() const;
    float groundDistance() const { return _groundDistance; }

protected:
    void Awake() override;
    void Start() override;

    // Checks the set-up once, before the first movement (after every component has started). Reports
    // the first thing missing and returns false for good.
    bool EnsureReady();

    // The request to act on this frame: the user's move, or zero (a non-finite request is reported
    // once and dropped).
    platform::Vector3 MoveRequest();
    virtual platform::Vector3 GetMoveDirection();
    virtual void Rotate();
    virtual bool Jump();
    void MoveFixed(const platform::Vector3& aDeltaPosition);
    void GroundCheck();
    void WallRun();
    platform::Vector3 GetForwardDirection();
    // The gathered jump impulse of a smooth jump, a third per step.
    void ApplyJumpImpulse();

    // Run-time.
    platform::Vector3 _moveDirection{0.0f};
    platform::Vector3 _moveDirectionVelocity{0.0f};
    platform::Vector3 _normal{0.0f, 1.0f, 0.0f};
    platform::Vector3 _platformVelocity{0.0f};
    platform::Vector3 _platformAngularVelocity{0.0f};
    platform::RaycastHit _hit;
    float _groundDistance = 0.0f;
    double _jumpEndTime = 0.0;
    double _lastAirTime = 0.0;
    float _stickyForce = 0.0f;
    float _forwardMlp = 1.0f;
    platform::Vector3 _wallNormal{0.0f, 1.0f, 0.0f};
    float _wallRunWeight = 0.0f;
    double _lastWallRunWeight = 0.0;
    double _wallRunEndTime = -1000.0;
    float _fixedDeltaTime = 0.0f;
    platform::Vector3 _fixedDeltaPosition{0.0f};
    platform::Quaternion _fixedDeltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Vector3 _gravity{0.0f};
    platform::Vector3 _verticalVelocity{0.0f};
    float _velocityY = 0.0f;
    bool _doubleJumped = false;
    bool _jumpReleased = false;
    int _jumpStepsLeft = 0;
    platform::Vector3 _jumpStep{0.0f};

    bool _checked = false;
    bool _broken = false;
    bool _reportedBadRequest = false;
};

}  // namespace quarrow
