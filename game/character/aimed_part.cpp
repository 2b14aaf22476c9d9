/*
 * Tilts a piece by moving the point it aims at. Awake records the target's resting place, Hit
 * picks a displaced point and starts a countdown, and Update slides the target back to rest,
 * calling Aim after each move.
 */
#include "game/character/aimed_part.h"

#include <cmath>

#include "framework/utils/mox_random.h"
#include "platform/core/time.h"

namespace quarrow {
namespace {
// The shortest rotation taking direction aFrom onto aTo (both non-zero).
platform::Quaternion FromToRotation(const platform::Vector3& aFrom, const platform::Vector3& aTo) {
    const platform::Vector3 a = glm::normalize(aFrom);
    const platform::Vector3 b = glm::normalize(aTo);
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return platform::IdentityRotation();
    // For opposite directions the cross product vanishes and gives no axis, so any perpendicular
    // one serves for the half turn. Right fails when the direction lies along x; forward then
    // replaces it.
    if (d < -0.999999f) {
        platform::Vector3 axis = glm::cross(platform::axes::kRight, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(platform::axes::kForward, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}
}  // namespace

void AimedPart::Awake() {
    if (platform::Transform* target = targetTransform.Get()) _initialTarget = target->localPosition();
    Aim();
}

void AimedPart::Aim() {
    platform::Transform* target = targetTransform.Get();
    if (!target) return;
    platform::Transform* t = transform();
    // Both in the piece's parent frame (the target is meant to be a sibling; any other place works too).
    platform::Vector3 aimAt = target->localPosition();
    if (target->parent() != t->parent()) {
        aimAt = t->parent() ? t->parent()->InverseTransformPoint(target->position()) : target->position();
    }
    const platform::Vector3 direction = aimAt - t->localPosition();
    if (glm::length(direction) < 1e-6f) return;
    t->SetLocalRotation(FromToRotation(platform::axes::kUp, direction));
}

void AimedPart::Hit(float aAngle) {
    platform::Transform* target = targetTransform.Get();
    if (!target) return;
    const platform::Transform* owner = ownerTransform.Get();
    const float yaw = owner ? owner->eulerAngles().y : 0.0f;
    const float a = glm::radians(yaw + aAngle);
    // Measured from the resting place, so repeated hits do not add up. With hitDistance 0.1, yaw 0
    // and angle 90 the offset is (0, 0, 0.1).
    _displaced =
        _initialTarget + platform::Vector3(hitDistance * std::cos(a), 0.0f, hitDistance * std::sin(a));
    _countdown =
        animDuration + moxwork::utils::MoxRandom::Range(-animDurationRandomness, animDurationRandomness);
    _animating = true;
}

void AimedPart::Update() {
    if (_animating) {
        _countdown -= platform::Time::deltaTime();
        if (_countdown <= 0.0f) {
            _countdown = 0.0f;
            _animating = false;
        }
        // Randomness shifts where t begins, not where it ends: with animDuration 0.2, a countdown
        // of 0.15 begins at 0.25 and still finishes at 1.
        const float t = animDuration > 0.0f ? 1.0f - _countdown / animDuration : 1.0f;
        if (platform::Transform* target = targetTransform.Get())
            target->SetLocalPosition(_displaced + (_initialTarget - _displaced) * curve.Evaluate(t));
        Aim();
    } else if (debugUpdate) {
        Aim();
    }
}

}  // namespace quarrow
