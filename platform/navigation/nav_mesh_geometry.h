#pragma once
// NavMeshGeometry: the triangle soup a navigation mesh is built from, in world space. Each triangle is
// either a surface that may be walked on (a floor) or one that only blocks (walls, furniture).

#include <cstdint>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"

namespace platform {

class Collider;

struct NavMeshGeometry {
    std::vector<Vector3> vertices;
    // Three per triangle, wound so that cross(b - a, c - a) points out of the surface.
    std::vector<int> indices;
    // One per triangle: 1 when it may be walked on (if not too steep), 0 when it only blocks.
    std::vector<uint8_t> walkable;

    void AddCollider(const Collider& aCollider, bool aWalkable = true);
    void AddTriangle(const Vector3& aA, const Vector3& aB, const Vector3& aC, bool aWalkable = true);
    // The level's fixed geometry: enabled static solid colliders on aLayers; those on aWalkableLayers may
    // be walked on, the others only block.
    void AddStaticColliders(LayerMask aLayers = LayerMask::Everything(),
                            LayerMask aWalkableLayers = LayerMask::Everything());
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // The box around every vertex; false when there are none.
    bool Bounds(Vector3& aMin, Vector3& aMax) const;
    void Clear() {
        vertices.clear();
        indices.clear();
        walkable.clear();
    }
};

}  // namespace platform
