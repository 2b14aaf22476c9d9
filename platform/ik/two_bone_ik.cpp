#include "platform/ik/two_bone_ik.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/transform.h"

namespace platform {
namespace {

// The shortest turn from one direction to another (both non-zero).
Quaternion FromTo(const Vector3& aFrom, const Vector3& aTo) {
    return glm::rotation(glm::normalize(aFrom), glm::normalize(aTo));
}

// Some direction perpendicular to aAxis (unit length).
Vector3 AnyPerpendicular(const Vector3& aAxis) {
    const Vector3 other = std::fabs(aAxis.y) < 0.9f ? axes::kUp : axes::kForward;
    return glm::normalize(glm::cross(aAxis, other));
}

}  // namespace

float SolveTwoBoneIK(Transform& aUpper, Transform& aLower, const Vector3& aEndOffset, const Vector3& aTarget,
                     const Vector3& aBendHint, float aWeight) {
    const Vector3 a = aUpper.position();
    const Vector3 b = aLower.position();
    const Vector3 c = aLower.TransformPoint(aEndOffset);
    const float weight = std::clamp(aWeight, 0.0f, 1.0f);
    const float upper = glm::length(b - a);
    const float lower = glm::length(c - b);
    const float tiny = 1e-6f;
    if (weight <= 0.0f || upper < tiny || lower < tiny || !std::isfinite(aTarget.x + aTarget.y + aTarget.z)) {
        return glm::length(c - aTarget);
    }

    const Vector3 goal = c + (aTarget - c) * weight;
    const Vector3 toGoal = goal - a;
    const float distance = glm::length(toGoal);
    // The goal sits on the shoulder: no direction to reach in; leave the pose as it is.
    if (distance < tiny) return glm::length(c - aTarget);
    const Vector3 dir = toGoal / distance;

    // Keep a sliver short of straight (and of fully folded) so the elbow keeps a direction to bend in.
    const float slack = 1e-4f * (upper + lower);
    const float reach = std::clamp(distance, std::fabs(upper - lower) + slack, upper + lower - slack);
    const float along = (upper * upper - lower * lower + reach * reach) / (2.0f * reach);
    const float out = std::sqrt(std::max(upper * upper - along * along, 0.0f));

    // The bend: where the elbow sticks out from the shoulder-to-hand line now, else the hint.
    const Vector3 ac = c - a;
    const float acLength = glm::length(ac);
    Vector3 bend = b - a;
    if (acLength > tiny) bend -= ac * (glm::dot(bend, ac) / (acLength * acLength));
    if (glm::length(bend) < 1e-3f * upper) bend = aBendHint;
    bend -= dir * glm::dot(bend, dir);
    bend = glm::length(bend) > tiny ? glm::normalize(bend) : AnyPerpendicular(dir);

    const Vector3 elbow = a + dir * along + bend * out;
    aUpper.SetRotation(FromTo(b - a, elbow - a) * aUpper.rotation());
    const Vector3 newElbow = aLower.position();
    const Vector3 newEnd = aLower.TransformPoint(aEndOffset);
    const Vector3 wanted = a + dir * reach;
    if (glm::length(newEnd - newElbow) > tiny && glm::length(wanted - newElbow) > tiny) {
        aLower.SetRotation(FromTo(newEnd - newElbow, wanted - newElbow) * aLower.rotation());
    }
    return glm::length(aLower.TransformPoint(aEndOffset) - aTarget);
}

}  // namespace platform
