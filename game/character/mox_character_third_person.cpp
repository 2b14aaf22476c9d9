/*
 * Runs a character on two clocks that meet in shared members. Each frame, UpdateMovement writes
 * animState and Move adds root motion to the _fixedDelta accumulators; each physics step,
 * FixedUpdateMovement spends and clears them. Within a step the order matters: MoveFixed and
 * Rotate work with the ground state, sticky force and platform motion that GroundCheck left in the
 * previous step, and the jump is decided after the new check. _jumpEndTime links jumping, ground
 * detection and wall running.
 */
#include "game/character/mox_character_third_person.h"

#include <algorithm>
#include <cmath>

#include "framework/utils/a.h"
#include "framework/utils/mox_vector.h"
#include "game/character/mox_character_animation_melee.h"
#include "game/character/mox_user_control_third_person.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/object_path.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::MoxVector;
using platform::Quaternion;
using platform::Vector3;

namespace {
constexpr const char* kSender = "[MoxCharacterThirdPerson]";

float Clamp01(float aValue) {
    return std::clamp(aValue, 0.0f, 1.0f);
}

float Length(const Vector3& aVector) {
    return glm::length(aVector);
}
}  // namespace

// Constructor and destructor are defined here, where the classes that the header only
// forward-declares for its Ref members are complete.
MoxCharacterThirdPerson::MoxCharacterThirdPerson() = default;
MoxCharacterThirdPerson::~MoxCharacterThirdPerson() = default;

void MoxCharacterThirdPerson::DeclareFields(platform::Fields<MoxCharacterThirdPerson>& f) {
    f.Add("characterAnimation", &MoxCharacterThirdPerson::characterAnimation);
    f.Add("userControl", &MoxCharacterThirdPerson::userControl);
    f.Add("moveMode", &MoxCharacterThirdPerson::moveMode);
    f.Add("smoothPhysics", &MoxCharacterThirdPerson::smoothPhysics);
    f.Add("smoothAccelerationTime", &MoxCharacterThirdPerson::smoothAccelerationTime);
    f.Add("linearAccelerationSpeed", &MoxCharacterThirdPerson::linearAccelerationSpeed);
    f.Add("platformFriction", &MoxCharacterThirdPerson::platformFriction);
    f.Add("groundStickyEffect", &MoxCharacterThirdPerson::groundStickyEffect);
    f.Add("maxVerticalVelocityOnGround", &MoxCharacterThirdPerson::maxVerticalVelocityOnGround);
    f.Add("velocityToGroundTangentWeight", &MoxCharacterThirdPerson::velocityToGroundTangentWeight);
    f.Add("lookInCameraDirection", &MoxCharacterThirdPerson::lookInCameraDirection);
    f.Add("turnSpeed", &MoxCharacterThirdPerson::turnSpeed);
    f.Add("stationaryTurnSpeedMlp", &MoxCharacterThirdPerson::stationaryTurnSpeedMlp);
    f.Add("smoothJump", &MoxCharacterThirdPerson::smoothJump);
    f.Add("airSpeed", &MoxCharacterThirdPerson::airSpeed);
    f.Add("airControl", &MoxCharacterThirdPerson::airControl);
    f.Add("jumpPower", &MoxCharacterThirdPerson::jumpPower);
    f.Add("jumpRepeatDelayTime", &MoxCharacterThirdPerson::jumpRepeatDelayTime);
    f.Add("doubleJumpEnabled", &MoxCharacterThirdPerson::doubleJumpEnabled);
    f.Add("doubleJumpPowerMlp", &MoxCharacterThirdPerson::doubleJumpPowerMlp);
    f.Add("wallRunLayers", &MoxCharacterThirdPerson::wallRunLayers);
    f.Add("wallRunMaxLength", &MoxCharacterThirdPerson::wallRunMaxLength);
    f.Add("wallRunMinMoveMag", &MoxCharacterThirdPerson::wallRunMinMoveMag);
    f.Add("wallRunMinVelocityY", &MoxCharacterThirdPerson::wallRunMinVelocityY);
    f.Add("wallRunRotationSpeed", &MoxCharacterThirdPerson::wallRunRotationSpeed);
    f.Add("wallRunMaxRotationAngle", &MoxCharacterThirdPerson::wallRunMaxRotationAngle);
    f.Add("wallRunWeightSpeed", &MoxCharacterThirdPerson::wallRunWeightSpeed);
    f.Add("crouchCapsuleScaleMlp", &MoxCharacterThirdPerson::crouchCapsuleScaleMlp);
}

void MoxCharacterThirdPerson::Awake() {
    MoxCharacterBase::Awake();
    if (!userControl) userControl = GetComponent<MoxUserControlThirdPerson>();
    if (!characterAnimation)
        characterAnimation = gameObject()->GetComponentInChildren<MoxCharacterAnimationMelee>(true);
}

void MoxCharacterThirdPerson::Start() {
    MoxCharacterBase::Start();
    if (!userControl) userControl = GetComponent<MoxUserControlThirdPerson>();
    if (!characterAnimation)
        characterAnimation = gameObject()->GetComponentInChildren<MoxCharacterAnimationMelee>(true);
}

// The verdict is cached, so a component added after the first call does not revive a broken
// character. The lookups fill only empty references, so ones that are already assigned are kept.
bool MoxCharacterThirdPerson::EnsureReady() {
    if (_checked) return !_broken;
    SetUpBody();
    if (!userControl) userControl = GetComponent<MoxUserControlThirdPerson>();
    if (!characterAnimation)
        characterAnimation = gameObject()->GetComponentInChildren<MoxCharacterAnimationMelee>(true);
    std::string problem;
    if (!_r) {
        problem = "has no Rigidbody";
    } else if (!_capsule) {
        problem = "has no CapsuleCollider";
    } else if (!userControl) {
        problem = "has no MoxUserControlThirdPerson";
    } else if (!characterAnimation) {
        problem = "has no animated model (a MoxCharacterAnimationMelee on a child)";
    } else {
        problem = characterAnimation->SetUpProblem();
    }
    _checked = true;
    if (problem.empty()) return true;
    _broken = true;
    A::Error("The character '" + platform::PathFromSceneRoot(*gameObject()) + "' " + problem +
                 "; it stays where it is.",
             kSender, this);
    if (_r) _r->SetVelocity(Vector3(0.0f));
    return false;
}

Vector3 MoxCharacterThirdPerson::MoveRequest() {
    if (!userControl) return Vector3(0.0f);
    const Vector3& move = userControl->state.move;
    if (MoxVector::IsFinite(move)) return move;
    // Only the warning is limited to once. The reset and the zero result apply to every bad
    // request, which keeps a NaN out of the smoothing and the body's velocity.
    if (!_reportedBadRequest) {
        _reportedBadRequest = true;
        A::Warning("The character '" + platform::PathFromSceneRoot(*gameObject()) +
                       "' was asked to move by a request that is not a number; such requests are ignored.",
                   kSender, this);
    }
    userControl->ResetMovement();
    return Vector3(0.0f);
}

void MoxCharacterThirdPerson::UpdateMovement() {
    if (!EnsureReady()) return;
    const float dt = platform::Time::deltaTime();
    animState.onGround = OnGround;
    animState.moveDirection = GetMoveDirection();
    // Closes a share of the gap to the last physics step's value: with dt 0.02 the share is 0.2,
    // so 0 heading for 5 becomes 1. The clamp stops a frame longer than 0.1 s from overshooting.
    animState.yVelocity = animState.yVelocity + (_velocityY - animState.yVelocity) * Clamp01(dt * 10.0f);
    animState.crouch = userControl->state.crouch;
    animState.isStrafing = moveMode == MoveMode::Strafe;
}

Vector3 MoxCharacterThirdPerson::GetMoveDirection() {
    const float dt = platform::Time::deltaTime();
    const Vector3 move = MoveRequest();
    Vector3 target;
    // In Directional mode Rotate turns the body to face the request, so its whole length counts as
    // forward: a request of length 0.5 gives (0, 0, 0.5). Otherwise the world request is turned
    // into the body's local frame, so one pointing to the body's right ends up in x.
    if (moveMode == MoveMode::Directional) {
        target = Vector3(0.0f, 0.0f, Length(move));
    } else {
        const Quaternion rotation = _r ? _r->rotation() : transform()->rotation();
        target = glm::inverse(rotation) * move;
    }
    // SmoothDamp eases towards the target but slows down near it. The MoveTowards step then adds a
    // constant rate, at most 0.06 per frame with speed 3 and dt 0.02, so the value really arrives
    // at the target.
    _moveDirection =
        MoxVector::SmoothDamp(_moveDirection, target, _moveDirectionVelocity, smoothAccelerationTime, dt);
    _moveDirection = MoxVector::MoveTowards(_moveDirection, target, dt * linearAccelerationSpeed);
    return _moveDirection * _forwardMlp;
}

void MoxCharacterThirdPerson::Move(const Vector3& aDeltaPosition, const Quaternion& aDeltaRotation) {
    // Several frames may fall between two physics steps, so time is summed along with distance.
    // Two frames of 0.01 s and 0.03 m each make 0.06 m in 0.02 s, which MoveFixed turns into 3
    // m/s.
    _fixedDeltaTime += platform::Time::deltaTime();
    _fixedDeltaPosition += aDeltaPosition;
    // The newer rotation goes on the left, so it is applied after those already gathered.
    _fixedDeltaRotation = aDeltaRotation * _fixedDeltaRotation;
}

void MoxCharacterThirdPerson::ApplyJumpImpulse() {
    if (_jumpStepsLeft <= 0 || !_r) return;
    _r->AddForce(_jumpStep, platform::ForceMode::VelocityChange);
    --_jumpStepsLeft;
}

void MoxCharacterThirdPerson::FixedUpdateMovement() {
    if (!EnsureReady()) return;
    const float dt = platform::Time::deltaTime();
    const Vector3 up = Up();
    const Vector3 move = MoveRequest();
    const bool moving = glm::dot(move, move) > 0.0f;

    // Pays out what is left of a smooth jump. Jump applies the first third itself, so the other
    // two are added here in the next two steps.
    ApplyJumpImpulse();

    // Gravity: none under full root motion, else the world's, or towards the target.
    if (FullAnimatorMotion) {
        _gravity = Vector3(0.0f);
    } else if (gravityTarget) {
        const Vector3 g = platform::Physics::gravity();
        // The target supplies only the direction; the strength stays that of the world's gravity.
        _gravity = MoxVector::Normalized(gravityTarget->position() - _r->position()) * Length(g);
    } else {
        _gravity = platform::Physics::gravity();
    }
    // _velocityY is the speed along gravity, signed so that rising is positive. With gravity
    // pointing down and a velocity of (2, -3, 0), the vertical part is (0, -3, 0), its dot product
    // with gravity is positive, and the result is -3.
    _verticalVelocity = MoxVector::Project(_r->velocity(), _gravity);
    _velocityY = Length(_verticalVelocity);
    if (glm::dot(_verticalVelocity, _gravity) > 0.0f) _velocityY = -_velocityY;

    _r->SetInterpolation(smoothPhysics ? platform::RigidbodyInterpolation::Interpolate
                                       : platform::RigidbodyInterpolation::None);
    if (characterAnimation) characterAnimation->smoothFollow = smoothPhysics;

    // The root motion gathered since the last step, as velocity and turn.
    MoveFixed(_fixedDeltaPosition);
    // Cleared only after MoveFixed has run, because it divides the gathered distance by this time.
    _fixedDeltaTime = 0.0f;
    _fixedDeltaPosition = Vector3(0.0f);
    if (_fixedDeltaRotation != platform::IdentityRotation()) {
        _r->MoveRotation(glm::normalize(_fixedDeltaRotation * _r->rotation()));
    }
    _fixedDeltaRotation = platform::IdentityRotation();

    // Rotate comes before GroundCheck, so it turns with the platform spin measured in the previous
    // step.
    Rotate();
    GroundCheck();

    // Slide freely while moving or in the air; hold fast while standing.
    const bool standing = !moving && _groundDistance < airborneThreshold * 0.5f;
    _capsule->SetMaterial(standing ? _highFrictionMaterial.get() : _zeroFrictionMaterial.get());

    // The velocity is zeroed only once the body is below 0.5 m/s, so a faster one is first slowed
    // by the friction material. A fresh jump is not cancelled here, because Jump clears OnGround.
    if (!FullAnimatorMotion && OnGround && !moving && Length(_r->velocity()) < 0.5f &&
        _groundDistance < airborneThreshold * 0.5f) {
        // Standing: no sliding down slopes.
        _r->SetUseGravity(false);
        _r->SetVelocity(Vector3(0.0f));
    } else if (gravityTarget) {
        // The built-in gravity must be off here, or it would act on top of the pull towards the
        // target.
        _r->SetUseGravity(false);
        _r->AddForce(_gravity, platform::ForceMode::Acceleration);
    } else {
        _r->SetUseGravity(true);
    }

    if (OnGround) {
        // Nothing in this step rewrites animState.jump while airborne, so a successful jump leaves
        // it true until the next grounded step.
        animState.jump = Jump();
        _jumpReleased = false;
        _doubleJumped = false;
    } else {
        // The button has to be seen released in the air first, so holding it through the first
        // jump does not trigger the second. After walking off a ledge with the button up, a press
        // also counts as the double jump. _doubleJumped allows one until the next grounded step.
        if (!userControl->state.jump) _jumpReleased = true;
        if (_jumpReleased && userControl->state.jump && !_doubleJumped && doubleJumpEnabled) {
            _jumpEndTime = platform::Time::time() + 0.1;
            animState.doubleJump = true;
            const Vector3 jumpVelocity = move * airSpeed;
            // Replaces the velocity instead of adding to it, so the fall so far does not weaken
            // the second jump.
            _r->SetVelocity(jumpVelocity + up * jumpPower * doubleJumpPowerMlp);
            _doubleJumped = true;
        }
    }

    ScaleCapsule(userControl->state.crouch ? crouchCapsuleScaleMlp : 1.0f, dt);
}

void MoxCharacterThirdPerson::MoveFixed(const Vector3& aDeltaPosition) {
    const float dt = platform::Time::deltaTime();
    const Vector3 up = Up();
    // Has to come first: it may take falling speed off the body, and the vertical part read
    // further down must already include that.
    WallRun();

    Vector3 velocity = _fixedDeltaTime > 0.0f ? aDeltaPosition / _fixedDeltaTime : Vector3(0.0f);
    // Full root motion sets the whole velocity, vertical part included, and skips platform, sticky
    // and air handling.
    if (FullAnimatorMotion) {
        _r->SetVelocity(velocity);
        _forwardMlp = 1.0f;
        return;
    }
    if (OnGround) {
        // Only the part across up is added, so the platform carries the character sideways while
        // its vertical motion is left to physics.
        velocity += MoxVector::ProjectOnPlane(_platformVelocity, up);
        if (velocityToGroundTangentWeight > 0.0f) {
            const Quaternion toTangent = MoxVector::FromToRotation(up, glm::normalize(_normal));
            const Quaternion partial =
                glm::slerp(platform::IdentityRotation(), toTangent, Clamp01(velocityToGroundTangentWeight));
            velocity = partial * velocity;
        }
    } else {
        // In the air: steer towards the request at air speed.
        const Vector3 air = MoxVector::ProjectOnPlane(MoveRequest(), up) * airSpeed;
        // Moves the current velocity a share of the way to the wanted one: with dt 0.02 and
        // airControl 2 that is 4 percent per step, so momentum largely survives in the air. The
        // vertical part of this result is discarded below.
        velocity = _r->velocity() + (air - _r->velocity()) * Clamp01(dt * airControl);
    }

    // Presses the body down so that it follows falling ground. This waits until _jumpEndTime has
    // passed, so it cannot pull at a take-off.
    if (OnGround && platform::Time::time() > _jumpEndTime) {
        _r->SetVelocity(_r->velocity() - up * _stickyForce * dt);
    }

    // Horizontal motion comes from the velocity worked out above, vertical motion from the body
    // itself, which keeps gravity and the sticky pull. On the ground only upward speed is capped,
    // so a bump cannot launch the character: 5 m/s up becomes 3 with the default limit.
    const Vector3 horizontal = MoxVector::ProjectOnPlane(velocity, up);
    Vector3 vertical = MoxVector::Project(_r->velocity(), up);
    if (OnGround && glm::dot(vertical, up) > 0.0f && Length(vertical) > maxVerticalVelocityOnGround) {
        vertical = glm::normalize(vertical) * maxVerticalVelocityOnGround;
    }
    _r->SetVelocity(horizontal + vertical);
    _forwardMlp = 1.0f;
}

void MoxCharacterThirdPerson::GroundCheck() {
    const float dt = platform::Time::deltaTime();
    const Vector3 up = Up();
    _hit = GetSpherecastHit();
    _normal = up;
    // Height of the body's position above the hit point, measured along up; it is negative when
    // the point lies higher.
    _groundDistance = glm::dot(_r->position() - _hit.point, up);

    Vector3 platformVelocityTarget(0.0f);
    _platformAngularVelocity = Vector3(0.0f);
    // For 0.1 s after a jump, and while rising at half of jumpPower or faster, OnGround keeps its
    // value. Jump has set it to false, so the ground still close below does not count as a
    // landing. The platform targets stay zero in that time.
    if (platform::Time::time() > _jumpEndTime && _velocityY < jumpPower * 0.5f) {
        const bool hadGround = OnGround;
        // Two limits stop OnGround from flickering. With a threshold of 0.2, a grounded character
        // stays grounded up to a gap of 0.2, but an airborne one must come below 0.1 to land.
        OnGround = _groundDistance < (hadGround ? airborneThreshold : airborneThreshold * 0.5f);
        if (OnGround) {
            const float horizontalSpeed = Length(MoxVector::ProjectOnPlane(_r->velocity(), up));
            // Grows with both speed and gap, so it vanishes when standing still. With effect 4,
            // speed 5 and a gap of 0.1 it is 2, which MoveFixed turns into 0.04 m/s of downward
            // velocity per 0.02 s step.
            _stickyForce = groundStickyEffect * horizontalSpeed * _groundDistance;
            if (_hit.rigidbody) {
                // Taken at the contact point, so a rotating platform also carries a character
                // standing away from its centre.
                platformVelocityTarget = _hit.rigidbody->GetPointVelocity(_hit.point);
                _platformAngularVelocity = MoxVector::Project(_hit.rigidbody->angularVelocity(), up);
            }
        } else {
            _stickyForce = 0.0f;
        }
    }
    // Eases towards the platform's velocity, 14 percent of the difference per 0.02 s step at the
    // default friction. It also runs in the air, where the target is zero, so the carried speed
    // fades out.
    _platformVelocity += (platformVelocityTarget - _platformVelocity) * Clamp01(dt * platformFriction);
    // Jump counts jumpRepeatDelayTime from this moment, which is the last step spent in the air.
    if (!OnGround) _lastAirTime = platform::Time::time();
}

// Returns a world direction that is not normalised. lookPos is a point in the world, so the body's
// position is subtracted from it. In Directional mode a request takes precedence over looking.
Vector3 MoxCharacterThirdPerson::GetForwardDirection() {
    const Vector3 move = MoveRequest();
    const bool moving = glm::dot(move, move) > 0.0f;
    const Vector3 position = _r ? _r->position() : transform()->position();
    if (moveMode == MoveMode::Directional) {
        if (moving) return move;
        return lookInCameraDirection ? userControl->state.lookPos - position : transform()->forward();
    }
    return userControl->state.lookPos - position;
}

void MoxCharacterThirdPerson::Rotate() {
    const float dt = platform::Time::deltaTime();
    // The order is upright first, then the platform's spin, then steering.
    if (gravityTarget) {
        const Vector3 awayFromTarget = MoxVector::Normalized(_r->position() - gravityTarget->position());
        if (glm::dot(awayFromTarget, awayFromTarget) > 0.0f) {
            const Quaternion align = MoxVector::FromToRotation(Up(), awayFromTarget);
            _r->MoveRotation(glm::normalize(align * _r->rotation()));
        }
    }
    const Vector3 up = Up();
    // A platform turning at 1 radian per second adds about 1.15 degrees in a 0.02 s step.
    if (glm::dot(_platformAngularVelocity, _platformAngularVelocity) > 0.0f) {
        // Radians per second about up, turned into degrees of this step (positive to the right).
        const float spin = glm::dot(_platformAngularVelocity, up) * 57.29578f * dt;
        RigidbodyRotateAround(_r->position(), up, spin);
    }
    float angle = GetAngleFromForward(GetForwardDirection());
    const Vector3 move = MoveRequest();
    // Slows large turns on the spot. An angle of 90 degrees is scaled by 0.51 to 45.9, while 180
    // is scaled by 0.01 to 1.8; small angles keep nearly their full rate. The 1.01 keeps the
    // factor above zero at 180 degrees.
    if (glm::dot(move, move) == 0.0f) angle *= (1.01f - std::fabs(angle) / 180.0f) * stationaryTurnSpeedMlp;
    // Turns by a share of the remaining angle, so the turn slows as it closes: with dt 0.02 and
    // turnSpeed 5 the share is 0.1, and 90 degrees gives 9 in this step.
    RigidbodyRotateAround(_r->position(), up, angle * dt * turnSpeed);
}

bool MoxCharacterThirdPerson::Jump() {
    if (!userControl->state.jump || userControl->state.crouch) return false;
    // The body may have landed already, but a new jump also waits for the animator to be back in a
    // grounded state.
    if (!IsAnimatorGrounded()) return false;
    const double now = platform::Time::time();
    if (now < _lastAirTime + jumpRepeatDelayTime) return false;
    // Cleared at once so that the next MoveFixed treats the character as airborne; otherwise it
    // would cap the upward speed at maxVerticalVelocityOnGround.
    OnGround = false;
    _jumpEndTime = now + 0.1;
    const Vector3 up = Up();
    const Vector3 jumpVelocity = MoveRequest() * airSpeed + up * jumpPower;
    if (smoothJump) {
        // The step is a third of the difference from the current velocity. From rest with
        // jumpPower 12, each of the three steps adds 4 m/s upwards, the first of them right here.
        _jumpStep = (jumpVelocity - _r->velocity()) / 3.0f;
        _jumpStepsLeft = 3;
        ApplyJumpImpulse();
    } else {
        _r->SetVelocity(jumpVelocity);
    }
    return true;
}

void MoxCharacterThirdPerson::WallRun() {
    const float dt = platform::Time::deltaTime();
    const double now = platform::Time::time();
    const Vector3 move = MoveRequest();
    // Taking off the 0.1 s that a jump adds to _jumpEndTime gives back the take-off time, so
    // wallRunMaxLength is a duration in seconds. A take-off at 10.0 with a length of 1.0 allows
    // wall running from 10.0 to 11.0, and a double jump restarts that window.
    const bool canWallRun = !FullAnimatorMotion && now >= _jumpEndTime - 0.1 &&
                            now <= _jumpEndTime - 0.1 + wallRunMaxLength &&
                            _velocityY >= wallRunMinVelocityY && Length(move) >= wallRunMinMoveMag;
    const bool wasRunning = _wallRunWeight > 0.0f;
    // A new run must wait 0.5 s after the last one has faded out. The weight moves by 0.1 per 0.02
    // s step at the default speed, so blending in or out takes 0.2 s.
    const float target = (canWallRun && now - _wallRunEndTime >= 0.5) ? 1.0f : 0.0f;
    _wallRunWeight = MoxVector::MoveTowards(_wallRunWeight, target, dt * wallRunWeightSpeed);
    if (_wallRunWeight <= 0.0f) {
        // Runs once, in the step in which the weight reaches zero, and takes out whatever lean is
        // left.
        if (wasRunning) {
            _wallRunEndTime = now;
            // Upright again.
            const Vector3 gravityUp =
                glm::dot(_gravity, _gravity) > 0.0f ? -glm::normalize(_gravity) : platform::axes::kUp;
            _r->MoveRotation(glm::normalize(MoxVector::FromToRotation(Up(), gravityUp) * _r->rotation()));
        }
        return;
    }
    // Lean the character's up towards the wall ahead, within the allowed angle of the gravity up.
    const Vector3 gravityUp =
        glm::dot(_gravity, _gravity) > 0.0f ? -glm::normalize(_gravity) : platform::axes::kUp;
    platform::RaycastHit wall;
    const Vector3 origin = _r->position() + Up() * (_capsule ? _capsule->height() * 0.5f : 0.9f);
    if (platform::Physics::Raycast(origin, transform()->forward(), wall, 3.0f, wallRunLayers,
                                   platform::TriggerPolicy::Ignore)) {
        // _wallNormal persists between steps and drifts towards the normal that was hit, or back
        // to the gravity up when the ray finds nothing. A gap or corner in the wall therefore does
        // not snap the lean.
        _wallNormal =
            glm::normalize(_wallNormal + (wall.normal - _wallNormal) * Clamp01(dt * wallRunRotationSpeed));
    } else {
        _wallNormal =
            glm::normalize(_wallNormal + (gravityUp - _wallNormal) * Clamp01(dt * wallRunRotationSpeed));
    }
    Vector3 wantedUp = glm::normalize(gravityUp + (_wallNormal - gravityUp) * _wallRunWeight);
    const float angle = MoxVector::Angle(gravityUp, wantedUp);
    // Keeps the same tilt axis and shortens the tilt. For a wanted 90 degrees and a limit of 70,
    // slerp takes 70/90 of the rotation, which leaves exactly 70.
    if (angle > wallRunMaxRotationAngle && angle > 0.0f) {
        wantedUp = glm::normalize(glm::slerp(platform::IdentityRotation(),
                                             MoxVector::FromToRotation(gravityUp, wantedUp),
                                             wallRunMaxRotationAngle / angle) *
                                  gravityUp);
    }
    _r->MoveRotation(glm::normalize(MoxVector::FromToRotation(Up(), wantedUp) * _r->rotation()));
    // No falling while running along the wall.
    if (_velocityY < 0.0f) _r->SetVelocity(_r->velocity() - _verticalVelocity * _wallRunWeight);
}

bool MoxCharacterThirdPerson::IsAnimatorGrounded() const {
    return characterAnimation && characterAnimation->IsGrounded();
}

float MoxCharacterThirdPerson::HorizontalSpeed() const {
    if (!_r) return 0.0f;
    return Length(MoxVector::ProjectOnPlane(_r->velocity(), transform()->up()));
}

void MoxCharacterThirdPerson::Teleport(const Vector3& aPosition) {
    if (_r) {
        _r->SetPosition(aPosition);
        _r->SetVelocity(Vector3(0.0f));
        _r->SetAngularVelocity(Vector3(0.0f));
    } else {
        transform()->SetPosition(aPosition);
    }
    // Motion gathered before the jump to the new place would otherwise become velocity in the next
    // physics step.
    _fixedDeltaTime = 0.0f;
    _fixedDeltaPosition = Vector3(0.0f);
    _fixedDeltaRotation = platform::IdentityRotation();
    _moveDirection = Vector3(0.0f);
    _moveDirectionVelocity = Vector3(0.0f);
    _platformVelocity = Vector3(0.0f);
    // Drops the unpaid thirds of a smooth jump, which would otherwise lift the character at its
    // destination.
    _jumpStepsLeft = 0;
    animState.moveDirection = Vector3(0.0f);
    if (userControl) userControl->ResetMovement();
    // Comes last, when the body already has its new position.
    if (characterAnimation) characterAnimation->SnapToCharacter();
}

}  // namespace quarrow
