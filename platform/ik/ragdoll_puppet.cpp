/*
 * Runs a knock as a timed sequence of states and turns the pose root to match. Knock stores the
 * fall direction and the upright placement; LateUpdate then advances the clock, changes state and
 * calls ApplyPose, which computes the placement from that stored base instead of adding to the
 * last tilted one. FindPoseRoot must run before the base is captured, because the animator it
 * finds supplies the pose version.
 */
#include "platform/ik/ragdoll_puppet.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ik/find_descendant.h"

namespace platform {
namespace {

// Flat at both ends: 0 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1.
float EaseInOut(float aT) {
    return aT * aT * (3.0f - 2.0f * aT);
}

// How far through a phase of aDuration seconds aTime is, 0..1 (a phase of no length is over at once).
float Progress(float aTime, float aDuration) {
    return aDuration > 0.0f ? std::min(aTime / aDuration, 1.0f) : 1.0f;
}

}  // namespace

void RagdollPuppet::FindPoseRoot() {
    if (_searched) return;
    _searched = true;
    if (!poseRoot) poseRoot = FindDescendant(*transform(), "hips");
    if (Transform* root = poseRoot.Get()) _animator = root->gameObject()->GetComponentInParent<Animator>();
}

void RagdollPuppet::SetState(PuppetState aState) {
    if (_state == aState) return;
    // State and clock are updated before the event, so handlers read the new state with its time
    // at 0.
    _state = aState;
    _stateTime = 0.0f;
    EventStateChanged.Raise(aState);
}

bool RagdollPuppet::Knock(const Vector3& aDirection, float aStrength) {
    if (!IsNormal()) return false;
    // With a threshold of 0.5 and immunity 0.6, strength 1 counts as 0.4 and is refused; strength
    // 1.5 counts as 0.6 and topples.
    if (aStrength * (1.0f - std::clamp(_immunity, 0.0f, 1.0f)) < knockThreshold) return false;
    FindPoseRoot();
    Transform* root = poseRoot.Get();
    if (root) {
        const Transform* parent = root->parent();
        Vector3 d = parent ? parent->InverseTransformDirection(aDirection) : aDirection;
        d.y = 0.0f;
        _fallDirection = glm::length(d) > 1e-5f ? glm::normalize(d) : Vector3(0.0f, 0.0f, -1.0f);
        CaptureBase(*root);
        _hasBase = true;
    }
    SetState(PuppetState::Knocked);
    return true;
}

void RagdollPuppet::Recover() {
    if (IsNormal()) return;
    SetState(PuppetState::Normal);
    // Tilt is 0 in the normal state, so this puts the upright base back.
    ApplyPose();
}

void RagdollPuppet::Boost(float aImmunity, float aImpulseMlp) {
    // Boosts do not add up: 0.3 followed by 0.5 gives 0.5, and a weaker boost leaves a stronger
    // one in place.
    _immunity = std::max(_immunity, aImmunity);
    _impulseMlp = std::max(_impulseMlp, aImpulseMlp);
}

float RagdollPuppet::Tilt() const {
    switch (_state) {
        case PuppetState::Normal:
            return 0.0f;
        case PuppetState::Knocked: {
            // Falling: slow to start, like a body toppling under gravity, then flat.
            const float t = Progress(_stateTime, fallDuration);
            // Halfway through the fall this gives 0.25, a turn of 22.5 degrees.
            return t * t;
        }
        case PuppetState::GettingUp: {
            return 1.0f - EaseInOut(Progress(_stateTime, getUpDuration));
        }
    }
    return 0.0f;
}

void RagdollPuppet::CaptureBase(const Transform& aRoot) {
    _basePosition = aRoot.localPosition();
    _baseRotation = aRoot.localRotation();
    const Animator* animator = _animator.Get();
    _baseVersion = animator ? animator->poseVersion() : 0;
}

void RagdollPuppet::ApplyPose() {
    Transform* root = poseRoot.Get();
    if (!root || !_hasBase) return;
    const Animator* animator = _animator.Get();
    // A new pose from the animator is the base to tip over; otherwise tip the one kept.
    if (animator && animator->poseVersion() != _baseVersion) CaptureBase(*root);
    const float tilt = Tilt();
    // Level and at right angles to the fall, so a positive turn carries the up direction towards
    // _fallDirection.
    const Vector3 axis = glm::cross(axes::kUp, _fallDirection);
    const Quaternion turn = AngleAxis(90.0f * tilt, axis);
    const Vector3 pivot(_basePosition.x, 0.0f, _basePosition.z);
    const Vector3 lift = axes::kUp * (liftHeight * std::sin(glm::radians(90.0f * tilt)));
    // A root at (0, 1, 0) falling towards +z ends at (0, 0.12, 1) when flat with a liftHeight of
    // 0.12.
    root->SetLocalPositionAndRotation(pivot + turn * (_basePosition - pivot) + lift, turn * _baseRotation);
    if (_state == PuppetState::Normal) _hasBase = false;
}

void RagdollPuppet::LateUpdate() {
    const float dt = Time::deltaTime();
    const float fall = boostFalloff * dt;
    // Boosts fade in every state, so this comes before the early return for a normal puppet.
    _immunity = std::max(0.0f, _immunity - fall);
    _impulseMlp = std::max(0.0f, _impulseMlp - fall);
    if (IsNormal()) return;
    _stateTime += dt;
    if (_state == PuppetState::Knocked && _stateTime >= fallDuration + lieDuration) {
        SetState(PuppetState::GettingUp);
    } else if (_state == PuppetState::GettingUp && _stateTime >= getUpDuration) {
        SetState(PuppetState::Normal);
    }
    // Also runs in the frame that returns to normal, which writes the upright pose and releases
    // the base.
    ApplyPose();
}

}  // namespace platform
