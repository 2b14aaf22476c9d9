/*
 * Builds a box from points and moves one through a matrix by its centre and half sizes.
 */
#include "platform/render/aabb.h"

#include <cmath>

namespace platform {

Aabb Aabb::Of(std::span<const Vector3> aPoints) {
    if (aPoints.empty()) return {};
    Aabb box{aPoints[0], aPoints[0]};
    for (const Vector3& p : aPoints)
        box.Encapsulate(p);
    return box;
}

Aabb Aabb::Transformed(const Matrix4x4& aMatrix) const {
    const Vector3 center = Vector3(aMatrix * Vector4(Center(), 1.0f));
    const Vector3 e = Extents();
    Vector3 extents{0.0f};
    for (int row = 0; row < 3; ++row) {
        // Absolute values add up each axis's reach, whatever its sign: half sizes of 1 turned 45
        // degrees about y give 0.707 + 0.707 = 1.414 along x.
        extents[row] = std::fabs(aMatrix[0][row]) * e.x + std::fabs(aMatrix[1][row]) * e.y +
                       std::fabs(aMatrix[2][row]) * e.z;
    }
    return {center - extents, center + extents};
}

}  // namespace platform
