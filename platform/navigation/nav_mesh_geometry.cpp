/*
 * Gathers world-space triangles from colliders or single calls into three parallel arrays, and
 * measures the box around them. Both ways of adding append, so sources can be mixed until Clear,
 * and each keeps one walkable flag per index triple.
 */
#include "platform/navigation/nav_mesh_geometry.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace platform {

void NavMeshGeometry::AddCollider(const Collider& aCollider, bool aWalkable) {
    aCollider.AppendWorldTriangles(vertices, indices);
    // Only the new triangles get this flag, since resize leaves existing entries alone: 4 flags
    // and 18 indices grow to 6, filling two.
    walkable.resize(indices.size() / 3, aWalkable ? 1 : 0);
}

void NavMeshGeometry::AddTriangle(const Vector3& aA, const Vector3& aB, const Vector3& aC, bool aWalkable) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(aA);
    vertices.push_back(aB);
    vertices.push_back(aC);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    walkable.push_back(aWalkable ? 1 : 0);
}

void NavMeshGeometry::AddStaticColliders(LayerMask aLayers, LayerMask aWalkableLayers) {
    std::vector<Collider*> colliders;
    Physics::GetStaticColliders(colliders, aLayers);
    for (const Collider* c : colliders)
        AddCollider(*c, aWalkableLayers.Contains(c->gameObject()->layer()));
}

bool NavMeshGeometry::Bounds(Vector3& aMin, Vector3& aMax) const {
    if (vertices.empty()) return false;
    // Starting from a real vertex keeps the origin out of the box.
    aMin = aMax = vertices[0];
    for (const Vector3& v : vertices) {
        aMin = Vector3(std::min(aMin.x, v.x), std::min(aMin.y, v.y), std::min(aMin.z, v.z));
        aMax = Vector3(std::max(aMax.x, v.x), std::max(aMax.y, v.y), std::max(aMax.z, v.z));
    }
    return true;
}

}  // namespace platform
