#pragma once
// NavMeshGeometry: the triangle soup a navigation mesh is built from, in world space.

#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"

namespace platform {

class Collider;

struct NavMeshGeometry {
    std::vector<Vector3> vertices;
    // Three per triangle, wound so that cross(b - a, c - a) points out of the surface.
    std::vector<int> indices;

    void AddCollider(const Collider& aCollider);
    void AddTriangle(const Vector3& aA, const Vector3& aB, const Vector3& aC);
    // The level's fixed geometry: enabled static solid colliders on those layers.
    void AddStaticColliders(LayerMask aLayers = LayerMask::Everything());
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace platform
