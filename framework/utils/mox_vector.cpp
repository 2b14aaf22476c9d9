/*
 * Stateless math for moving values and directions frame by frame. Both damping functions run the
 * same spring formula, one on numbers and one on vectors, and keep their motion only in the
 * velocity the caller passes back in. The direction helpers build on each other: plane projection
 * subtracts the plain projection, the signed angle adds a sign to the unsigned one, and the
 * rotation between directions borrows a perpendicular from the ortho-normalising step. Near-zero
 * vectors are caught before the divisions they would spoil.
 */
#include "framework/utils/mox_vector.h"

#include <algorithm>
#include <cmath>

namespace moxwork::utils {

using platform::Vector3;

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

float MoxVector::SmoothDamp(float aCurrent, float aTarget, float& aVelocity, float aSmoothTime,
                            float aDeltaTime, float aMaxSpeed) {
    // Written as a negated test so that a NaN time step also returns here, with aVelocity
    // untouched.
    if (!(aDeltaTime > 0.0f)) return aCurrent;
    // The floor keeps omega finite when the smoothing time is zero or negative.
    const float smoothTime = std::max(0.0001f, aSmoothTime);
    // A critically damped spring of that time, integrated with a cubic fit of exp(-omega * dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * aDeltaTime;
    // With a smoothing time of 0.2 and a step of 0.02, x is 0.2 and decay is about 0.819, close to
    // exp(-0.2).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = aMaxSpeed * smoothTime;
    const float change = std::clamp(aCurrent - aTarget, -maxChange, maxChange);
    const float target = aCurrent - change;
    const float temp = (aVelocity + omega * change) * aDeltaTime;
    aVelocity = (aVelocity - omega * temp) * decay;
    // From 0 to 10 at rest, with the numbers above: change is -10, temp is -2, the new velocity
    // about 16.4 and the output about 0.17.
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((aTarget - aCurrent > 0.0f) == (output > aTarget)) {
        output = aTarget;
        aVelocity = 0.0f;
    }
    return output;
}

Vector3 MoxVector::SmoothDamp(const Vector3& aCurrent, const Vector3& aTarget, Vector3& aVelocity,
                              float aSmoothTime, float aDeltaTime, float aMaxSpeed) {
    if (!(aDeltaTime > 0.0f)) return aCurrent;
    const float smoothTime = std::max(0.0001f, aSmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * aDeltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = aCurrent - aTarget;
    const float maxChange = aMaxSpeed * smoothTime;
    const float length = glm::length(change);
    // Scaling the whole vector caps the speed without bending the path. With the default infinite
    // speed the test is false, so infinity is never multiplied in.
    if (length > maxChange && length > 0.0f) change *= maxChange / length;
    const Vector3 target = aCurrent - change;
    const Vector3 temp = (aVelocity + omega * change) * aDeltaTime;
    aVelocity = (aVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never past the target: stop on it once the step would cross it.
    if (glm::dot(aTarget - aCurrent, output - aTarget) > 0.0f) {
        output = aTarget;
        aVelocity = Vector3(0.0f);
    }
    return output;
}

float MoxVector::MoveTowards(float aCurrent, float aTarget, float aMaxDelta) {
    if (std::fabs(aTarget - aCurrent) <= aMaxDelta) return aTarget;
    return aCurrent + (aTarget > aCurrent ? aMaxDelta : -aMaxDelta);
}

Vector3 MoxVector::MoveTowards(const Vector3& aCurrent, const Vector3& aTarget, float aMaxDelta) {
    const Vector3 d = aTarget - aCurrent;
    const float length = glm::length(d);
    // The zero-length test matters for a negative aMaxDelta, which passes the first test and would
    // otherwise divide by zero.
    if (length <= aMaxDelta || length == 0.0f) return aTarget;
    return aCurrent + d * (aMaxDelta / length);
}

Vector3 MoxVector::Project(const Vector3& aVector, const Vector3& aNormal) {
    const float sq = glm::dot(aNormal, aNormal);
    if (sq < kEpsilon * kEpsilon) return Vector3(0.0f);
    // Dividing by the squared length makes the normal's length cancel out: (3, 4, 0) along (0, 2,
    // 0) gives 8 / 4 = 2 times the normal, or (0, 4, 0).
    return aNormal * (glm::dot(aVector, aNormal) / sq);
}

Vector3 MoxVector::ProjectOnPlane(const Vector3& aVector, const Vector3& aNormal) {
    return aVector - Project(aVector, aNormal);
}

bool MoxVector::OrthoNormalize(Vector3& aNormal, Vector3& aTangent) {
    bool sound = true;
    const float normalLength = glm::length(aNormal);
    if (normalLength < kEpsilon) {
        aNormal = platform::axes::kUp;
        sound = false;
    } else {
        aNormal /= normalLength;
    }
    // This removes exactly the part along the normal only because aNormal is already unit length,
    // so the normal must be handled first.
    Vector3 t = aTangent - aNormal * glm::dot(aTangent, aNormal);
    const float tangentLength = glm::length(t);
    if (tangentLength < kEpsilon) {
        // Any perpendicular will do: the axis least aligned with the normal, made perpendicular.
        const Vector3 a = std::fabs(aNormal.x) < 0.9f ? platform::axes::kRight : platform::axes::kForward;
        t = glm::normalize(a - aNormal * glm::dot(a, aNormal));
        sound = false;
    } else {
        t /= tangentLength;
    }
    aTangent = t;
    return sound;
}

float MoxVector::Angle(const Vector3& aFrom, const Vector3& aTo) {
    const float denominator = std::sqrt(glm::dot(aFrom, aFrom) * glm::dot(aTo, aTo));
    if (denominator < kEpsilon * kEpsilon) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    const float c = std::clamp(glm::dot(aFrom, aTo) / denominator, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

float MoxVector::SignedAngle(const Vector3& aFrom, const Vector3& aTo, const Vector3& aAxis) {
    const float unsignedAngle = Angle(aFrom, aTo);
    // Only the sign of the dot product counts, so aAxis need not be unit length. A zero result, as
    // for parallel directions, keeps the angle positive.
    return glm::dot(aAxis, glm::cross(aFrom, aTo)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

platform::Quaternion MoxVector::FromToRotation(const Vector3& aFrom, const Vector3& aTo) {
    const Vector3 from = Normalized(aFrom);
    const Vector3 to = Normalized(aTo);
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f) return platform::IdentityRotation();
    const float c = glm::dot(from, to);
    // Near half a turn the cross product vanishes and s below approaches zero, so the axis is
    // taken from a perpendicular instead. A zero w with a unit axis is a 180 degree rotation.
    if (c < -1.0f + 1e-6f) {
        Vector3 normal = from;
        Vector3 axis = platform::axes::kUp;
        OrthoNormalize(normal, axis);
        return platform::Quaternion(0.0f, axis.x, axis.y, axis.z);
    }
    const Vector3 axis = glm::cross(from, to);
    // s is twice the cosine of the half angle, which turns the cross product into the sine part
    // without any trigonometry. At 90 degrees c is 0, s about 1.414, and w and the axis length
    // both about 0.707.
    const float s = std::sqrt((1.0f + c) * 2.0f);
    return glm::normalize(platform::Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Vector3 MoxVector::Normalized(const Vector3& aVector) {
    const float length = glm::length(aVector);
    return length > kEpsilon ? aVector / length : Vector3(0.0f);
}

bool MoxVector::IsFinite(const Vector3& aVector) {
    return std::isfinite(aVector.x) && std::isfinite(aVector.y) && std::isfinite(aVector.z);
}

}  // namespace moxwork::utils
