#pragma once
// An axis-aligned box, as the renderer culls and sorts with it.

#include <span>

#include "platform/core/math.h"

namespace platform {

struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(const Vector3& aPoint) const {
        return aPoint.x >= min.x && aPoint.y >= min.y && aPoint.z >= min.z && aPoint.x <= max.x &&
               aPoint.y <= max.y && aPoint.z <= max.z;
    }
    void Encapsulate(const Vector3& aPoint) {
        min = glm::min(min, aPoint);
        max = glm::max(max, aPoint);
    }
    bool operator==(const Aabb&) const = default;

    // All zero for no points.
    static Aabb Of(std::span<const Vector3> aPoints);
    // The box around this box carried by aMatrix (exact for the box's corners, cheap: no corner loop).
    Aabb Transformed(const Matrix4x4& aMatrix) const;
};

}  // namespace platform
