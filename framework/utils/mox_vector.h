#pragma once
// Vector helpers for movement code: smooth damping, projections, ortho-normalising and signed angles.
//
// Angles are degrees and follow the platform's frame: about up, a positive angle turns clockwise seen
// from above (forward towards right), the same sense as AngleAxis and the Euler yaw.

#include <limits>

#include "platform/core/math.h"

namespace moxwork::utils {

struct MoxVector {
    static constexpr float kEpsilon = 1e-5f;

    // Moves aCurrent towards aTarget like a critically damped spring that takes about aSmoothTime
    // seconds to arrive, never overshooting it. aVelocity is the caller's state, kept between calls.
    // aMaxSpeed caps the speed of the approach. A zero or negative aDeltaTime changes nothing.
    static float SmoothDamp(float aCurrent, float aTarget, float& aVelocity, float aSmoothTime,
                            float aDeltaTime, float aMaxSpeed = std::numeric_limits<float>::infinity());
    static platform::Vector3 SmoothDamp(const platform::Vector3& aCurrent, const platform::Vector3& aTarget,
                                        platform::Vector3& aVelocity, float aSmoothTime, float aDeltaTime,
                                        float aMaxSpeed = std::numeric_limits<float>::infinity());

    // Steps from aCurrent towards aTarget by at most aMaxDelta, stopping on it.
    static float MoveTowards(float aCurrent, float aTarget, float aMaxDelta);
    static platform::Vector3 MoveTowards(const platform::Vector3& aCurrent, const platform::Vector3& aTarget,
                                         float aMaxDelta);

    // aVector's part along aNormal (which need not be unit length; a zero one gives zero).
    static platform::Vector3 Project(const platform::Vector3& aVector, const platform::Vector3& aNormal);
    // aVector without its part along aNormal.
    static platform::Vector3 ProjectOnPlane(const platform::Vector3& aVector,
                                            const platform::Vector3& aNormal);

    // Makes aNormal unit length, then aTangent unit length and perpendicular to it (it loses its part
    // along aNormal). A tangent parallel to the normal (or zero) becomes a unit vector perpendicular to
    // it; a zero normal becomes up. Returns false in those degenerate cases.
    static bool OrthoNormalize(platform::Vector3& aNormal, platform::Vector3& aTangent);

    // The unsigned angle between two directions, 0..180 (0 when either is zero).
    static float Angle(const platform::Vector3& aFrom, const platform::Vector3& aTo);
    // The angle from aFrom to aTo, -180..180, positive when turning about aAxis in the platform's sense
    // (clockwise seen from the tip of aAxis looking down it: forward to right about up is +90).
    static float SignedAngle(const platform::Vector3& aFrom, const platform::Vector3& aTo,
                             const platform::Vector3& aAxis);

    // The shortest rotation that turns direction aFrom onto direction aTo (identity when either is zero;
    // half a turn about some perpendicular when they are opposite).
    static platform::Quaternion FromToRotation(const platform::Vector3& aFrom, const platform::Vector3& aTo);

    // Unit length, or zero for a vector too short to have a direction.
    static platform::Vector3 Normalized(const platform::Vector3& aVector);
    static bool IsFinite(const platform::Vector3& aVector);
};

}  // namespace moxwork::utils
