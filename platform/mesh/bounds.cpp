/*
 * Fits a box and then a sphere around a set of points, in two passes because the radius can only
 * be measured from the finished box's centre.
 */
#include "platform/mesh/bounds.h"

#include <algorithm>
#include <cmath>

namespace platform::mesh {

bool Bounds::Contains(const Vector3& aPoint, float aTolerance) const {
    for (int i = 0; i < 3; ++i) {
        if (aPoint[i] < min[i] - aTolerance || aPoint[i] > max[i] + aTolerance) return false;
    }
    return glm::length(aPoint - center) <= radius + aTolerance;
}

Bounds Bounds::Of(std::span<const Vector3> aPoints) {
    Bounds b;
    if (aPoints.empty()) return b;
    // Starting from a real point instead of zero keeps the origin out of the box.
    b.min = b.max = aPoints[0];
    for (const Vector3& p : aPoints) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    b.center = (b.min + b.max) * 0.5f;
    float r2 = 0.0f;
    for (const Vector3& p : aPoints) {
        Vector3 d = p - b.center;
        r2 = std::max(r2, glm::dot(d, d));
    }
    b.radius = std::sqrt(r2);
    return b;
}

}  // namespace platform::mesh
