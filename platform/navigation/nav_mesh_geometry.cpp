/*
 * Gathers world-space triangles from colliders or single corner triples into one vertex list and
 * one index list, appending each time so that sources can be mixed.
 */
#include "platform/navigation/nav_mesh_geometry.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace platform {

void NavMeshGeometry::AddCollider(const Collider& aCollider) {
    aCollider.AppendWorldTriangles(vertices, indices);
}

void NavMeshGeometry::AddTriangle(const Vector3& aA, const Vector3& aB, const Vector3& aC) {
    // Read before the pushes: with 6 vertices present, the new triangle gets indices 6, 7 and 8.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(aA);
    vertices.push_back(aB);
    vertices.push_back(aC);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

void NavMeshGeometry::AddStaticColliders(LayerMask aLayers) {
    std::vector<Collider*> colliders;
    Physics::GetStaticColliders(colliders, aLayers);
    for (const Collider* c : colliders)
        AddCollider(*c);
}

}  // namespace platform
