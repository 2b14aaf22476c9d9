/*
 * Feeds the animator's parameters from the controller's animState in Update, and carries root
 * motion the other way in OnAnimatorMove. FindParts links the two sides and registers this object
 * as the animator's root motion receiver. The paths meet in _deltaAngle, which OnAnimatorMove adds
 * to and Update uses and resets. SetUpProblem stands apart from this loop and reports why a model
 * could not walk.
 */
#include "game/character/mox_character_animation_third_person.h"

#include <algorithm>
#include <cmath>

#include "framework/utils/mox_vector.h"
#include "game/character/mox_character_third_person.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace quarrow {

using moxwork::utils::MoxVector;
using platform::Animator;

namespace {
const int kForward = Animator::StringToHash("Forward");
const int kRight = Animator::StringToHash("Right");
const int kTurn = Animator::StringToHash("Turn");
const int kCrouch = Animator::StringToHash("Crouch");
const int kOnGround = Animator::StringToHash("OnGround");
const int kIsStrafing = Animator::StringToHash("IsStrafing");
const int kJump = Animator::StringToHash("Jump");
const int kJumpLeg = Animator::StringToHash("JumpLeg");
const int kDoubleJump = Animator::StringToHash("DoubleJump");

// Yaw of a rotation about up, degrees, positive to the right.
float Yaw(const platform::Quaternion& aRotation) {
    // Flattening the rotated forward vector drops pitch and roll, so only the heading counts.
    const platform::Vector3 f = aRotation * platform::axes::kForward;
    return MoxVector::SignedAngle(platform::axes::kForward, platform::Vector3(f.x, 0.0f, f.z),
                                  platform::axes::kUp);
}
}  // namespace

void MoxCharacterAnimationThirdPerson::DeclareFields(platform::Fields<MoxCharacterAnimationThirdPerson>& f) {
    f.Add("characterController", &MoxCharacterAnimationThirdPerson::characterController);
    f.Add("turnSensitivity", &MoxCharacterAnimationThirdPerson::turnSensitivity);
    f.Add("turnSpeed", &MoxCharacterAnimationThirdPerson::turnSpeed);
    f.Add("runCycleLegOffset", &MoxCharacterAnimationThirdPerson::runCycleLegOffset);
    f.Add("animSpeedMultiplier", &MoxCharacterAnimationThirdPerson::animSpeedMultiplier);
    f.Add("animator", &MoxCharacterAnimationThirdPerson::animator);
}

// Safe to repeat: references that are already set are kept, so values assigned through the fields
// win over the search. Only the direct parent is searched for a controller.
void MoxCharacterAnimationThirdPerson::FindParts() {
    if (!animator) animator = GetComponent<Animator>();
    if (!characterController) {
        if (platform::Transform* parent = transform()->parent())
            characterController = parent->gameObject()->GetComponent<MoxCharacterThirdPerson>();
    }
    if (animator) animator->SetRootMotionReceiver(this);
}

void MoxCharacterAnimationThirdPerson::Awake() {
    FindParts();
}

void MoxCharacterAnimationThirdPerson::Start() {
    MoxCharacterAnimationBase::Start();
    FindParts();
    // Starting from the real heading keeps the first Update from reading the model's initial
    // orientation as a sudden turn away from +Z.
    _lastForward = transform()->forward();
}

bool MoxCharacterAnimationThirdPerson::IsGrounded() const {
    if (!animator) return false;
    const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    return info.IsName(kGroundedDirectional) || info.IsName(kGroundedStrafe);
}

// Checks run from the outermost need inwards, since each one relies on the one before, and the
// first failure is returned. An empty string means that nothing was found wrong.
std::string MoxCharacterAnimationThirdPerson::SetUpProblem() {
    FindParts();
    if (!animator) return "has a model without an Animator";
    platform::AnimatorController* controller = animator->controller();
    if (!controller) return "has an Animator without a controller";
    // Asking for a state binds the animator when it has not bound yet.
    (void)animator->GetCurrentAnimatorStateInfo(0);
    if (!controller->IsValid() || !animator->isInitialized())
        return "has an Animator whose controller cannot play";
    const platform::CompiledController& cc = controller->compiled();
    if (cc.layers.empty()) return "has an Animator whose controller has no layers";
    const platform::CompiledController::Layer& base = cc.layers.front();
    // States and motions lie in flat arrays shared by the whole controller, and each layer or
    // state owns a range given by a first index and a count. One clip moving forward on the base
    // layer is enough to pass.
    for (int s = base.firstState; s < base.firstState + base.stateCount; ++s) {
        const platform::CompiledController::State& state = cc.states[static_cast<size_t>(s)];
        for (int m = state.firstMotion; m < state.firstMotion + state.motionCount; ++m) {
            const int clip = cc.motions[static_cast<size_t>(m)].clip;
            // A negative index marks a motion without a clip of its own, and using it would read
            // outside the clips array.
            if (clip < 0) continue;
            const platform::AnimationClip* c = cc.clips[static_cast<size_t>(clip)].clip;
            if (c && c->rootVelocity.z > 0.0f) return {};
        }
    }
    return "has an Animator whose base layer has no clip with forward root motion, so it cannot walk";
}

void MoxCharacterAnimationThirdPerson::Update() {
    const float dt = platform::Time::deltaTime();
    // A zero dt must stop here because the turn rate below divides by it.
    if (dt <= 0.0f || !animator || !characterController || characterController->IsBroken()) return;
    // Passes the animator's timing on to the base class, which uses it to choose between
    // FixedUpdate and LateUpdate for following the body.
    animatePhysics = animator->animatePhysics();
    const MoxCharacterThirdPerson::AnimState& state = characterController->animState;

    // Only the frame in which jump becomes true picks a leg, so the choice holds for the whole
    // jump.
    if (state.jump && !_lastJump) {
        // The whole part of normalizedTime counts finished loops, and fmod leaves the place within
        // the cycle. With the offset 0.2, a time of 3.1 gives 0.3 and leg 1, while 3.4 gives 0.6
        // and leg -1. Scaling by forward movement makes a standing jump give 0.
        const float phase = animator->GetCurrentAnimatorStateInfo(0).normalizedTime + runCycleLegOffset;
        const float leg = std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
        animator->SetFloat(kJumpLeg, leg * state.moveDirection.z);
    }
    _lastJump = state.jump;

    // How fast the body turns, as the animator's "Turn" (positive to the left).
    const platform::Vector3 forward = transform()->forward();
    const float angle =
        MoxVector::SignedAngle(platform::Vector3(_lastForward.x, 0.0f, _lastForward.z),
                               platform::Vector3(forward.x, 0.0f, forward.z), platform::axes::kUp);
    _lastForward = forward;
    // Dividing by dt turns degrees per frame into a rate, so the result does not depend on frame
    // length. At sensitivity 0.2, and with no root motion yaw, 90 degrees a second gives a size of
    // 0.18 and the clamp is reached at 500.
    const float turnTarget = std::clamp((-angle - _deltaAngle) * turnSensitivity * 0.01f / dt, -1.0f, 1.0f);
    const float turn = animator->GetFloat(kTurn);
    animator->SetFloat(kTurn, turn + (turnTarget - turn) * std::clamp(dt * turnSpeed, 0.0f, 1.0f));
    // The yaw gathered so far has been used, so the next sum starts from zero.
    _deltaAngle = 0.0f;

    animator->SetFloat(kForward, state.moveDirection.z);
    animator->SetFloat(kRight, state.moveDirection.x);
    animator->SetBool(kCrouch, state.crouch);
    animator->SetBool(kOnGround, state.onGround);
    animator->SetBool(kIsStrafing, state.isStrafing);
    // On the ground the parameter keeps its last airborne value, which leaves the landing speed
    // readable after touchdown.
    if (!state.onGround) animator->SetFloat(kJump, state.yVelocity);
    if (characterController->doubleJumpEnabled) {
        animator->SetBool(kDoubleJump, state.doubleJump);
        // The flag is a one-shot request. The state reference points at this same animState, so
        // clearing it before the SetBool above would lose the double jump.
        characterController->animState.doubleJump = false;
    }
    // The multiplier applies to forward movement on the ground only; standing, backing up and
    // airborne clips play at normal speed.
    animator->SetSpeed(state.onGround && state.moveDirection.z > 0.0f ? animSpeedMultiplier : 1.0f);
}

void MoxCharacterAnimationThirdPerson::OnAnimatorMove(const platform::Vector3& aDeltaPosition,
                                                      const platform::Quaternion& aDeltaRotation) {
    // Summed rather than assigned, because several animator moves may arrive between two Updates.
    _deltaAngle += Yaw(aDeltaRotation);
    if (!characterController) return;
    if (characterController->FullAnimatorMotion) {
        platform::Transform* t = characterController->transform();
        // The displacement and turn are in world space, so the position is simply added and the
        // rotation goes on the left. Normalizing stops rounding errors from building up in the
        // quaternion.
        t->SetPositionAndRotation(t->position() + aDeltaPosition,
                                  glm::normalize(aDeltaRotation * t->rotation()));
    } else {
        characterController->Move(aDeltaPosition, aDeltaRotation);
    }
}

}  // namespace quarrow
