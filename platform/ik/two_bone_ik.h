#pragma once
// Analytic two-bone IK: turns an upper bone (an arm) and a lower bone (its forearm) so that a point
// fixed on the lower bone (the hand) reaches a target, keeping both bones' lengths.
//
// The middle joint bends the way it already bends in the pose it starts from; only a straight chain
// uses aBendHint (a world direction the elbow should point to). A target out of reach gets the chain
// stretched straight towards it; one closer than the chain can fold gets it folded as far as it goes.

#include "platform/core/math.h"

namespace platform {

class Transform;

// Moves the end point aWeight of the way (0..1) from where it is to aTarget. Returns the distance
// left between the end point and aTarget.
float SolveTwoBoneIK(Transform& aUpper, Transform& aLower, const Vector3& aEndOffset, const Vector3& aTarget,
                     const Vector3& aBendHint, float aWeight = 1.0f);

}  // namespace platform
