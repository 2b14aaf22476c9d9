#pragma once
// Receives an animator's root motion instead of the animated transform.

#include "platform/core/math.h"

namespace platform {

class IRootMotionReceiver {
public:
    virtual ~IRootMotionReceiver() = default;
    // Called after every animator update that advanced time, with how far root motion moved the
    // character during it: a world-space displacement (the clip's motion turned by the animated object's
    // facing) and a world-space turn about up (apply as rotation = aDeltaRotation * rotation).
    virtual void OnAnimatorMove(const Vector3& aDeltaPosition, const Quaternion& aDeltaRotation) = 0;
};

}  // namespace platform
