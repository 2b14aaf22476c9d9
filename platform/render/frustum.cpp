/*
 * Builds six planes from the rows of a combined matrix, then rejects bounds one plane at a time,
 * stopping at the first plane they lie wholly behind.
 */
#include "platform/render/frustum.h"

#include <cmath>

namespace platform {

Frustum Frustum::FromMatrix(const Matrix4x4& aM) {
    // Matrices are indexed column first, so a row is gathered across the four columns.
    auto row = [&aM](int aRow) { return Vector4(aM[0][aRow], aM[1][aRow], aM[2][aRow], aM[3][aRow]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes[0] = r3 + r0;  // left
    f.planes[1] = r3 - r0;  // right
    f.planes[2] = r3 + r1;  // bottom
    f.planes[3] = r3 - r1;  // top
    f.planes[4] = r3 + r2;  // near
    f.planes[5] = r3 - r2;  // far
    // Unit normals make plane distances comparable with a radius; a zero normal is left undivided.
    for (Vector4& p : f.planes) {
        const float len = glm::length(Vector3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::Intersects(const Aabb& aBox) const {
    const Vector3 c = aBox.Center();
    const Vector3 e = aBox.Extents();
    for (const Vector4& p : planes) {
        // The box's half-size along the normal: extents (1, 2, 3) against normal (0, 1, 0) give 2.
        const float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + r < 0.0f) return false;
    }
    return true;
}

bool Frustum::Intersects(const Vector3& aCenter, float aRadius) const {
    for (const Vector4& p : planes) {
        if (p.x * aCenter.x + p.y * aCenter.y + p.z * aCenter.z + p.w + aRadius < 0.0f) return false;
    }
    return true;
}

}  // namespace platform
