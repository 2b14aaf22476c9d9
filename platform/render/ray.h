#pragma once
// A half-line from an origin along a unit direction (screen-point picking, ray casts).

#include "platform/core/math.h"

namespace platform {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float aDistance) const { return origin + direction * aDistance; }
};

}  // namespace platform
