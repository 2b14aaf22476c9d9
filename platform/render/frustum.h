#pragma once
// The six planes of a camera's view volume, for culling by bounds.

#include "platform/core/math.h"
#include "platform/render/aabb.h"

namespace platform {

struct Frustum {
    // Each plane is (normal, d) with the inside where dot(normal, p) + d >= 0.
    Vector4 planes[6];

    // From a projection * view matrix whose clip volume is -w..w on every axis (OpenGL's).
    static Frustum FromMatrix(const Matrix4x4& aViewProjection);
    // False only when the box lies wholly outside one plane (a box across a corner may pass).
    bool Intersects(const Aabb& aBox) const;
    bool Intersects(const Vector3& aCenter, float aRadius) const;
};

}  // namespace platform
