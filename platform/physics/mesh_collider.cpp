/*
 * Keeps its own copy of a triangle mesh and builds Bullet's shapes from it on demand. The shapes
 * form a chain: the scaled shape wraps the tree shape, which reads through _arrays, which points
 * into _vertices and _indices. SetMesh therefore takes the chain down from the outer end before it
 * refills the vectors.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/mesh/mesh.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_world.h"

namespace platform {

MeshCollider::MeshCollider() = default;

// The world lets go of the collider (OnFreeing) before any of this goes.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(const mesh::Mesh& aMesh) {
    // The world drops the old shape first; then it can go.
    ShapeChanged();
    _scaled.reset();
    _bvh.reset();
    _arrays.reset();
    _vertices.assign(aMesh.positions().begin(), aMesh.positions().end());
    _indices.clear();
    _indices.reserve(aMesh.IndexCount());
    for (uint32_t index : aMesh.indices())
        _indices.push_back(static_cast<int>(index));
}

btCollisionShape* MeshCollider::BuildShape(void*, const Vector3& aScale) {
    // Less than one whole triangle gives no shape, and the caller receives null.
    if (_indices.size() < 3) return nullptr;
    // The tree is built once per mesh, unscaled; a new scale replaces only the wrapper around it.
    if (!_bvh) {
        _arrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(_indices.size() / 3), _indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(_vertices.size()), reinterpret_cast<btScalar*>(_vertices.data()),
            static_cast<int>(sizeof(Vector3)));
        _bvh = std::make_unique<btBvhTriangleMeshShape>(_arrays.get(), true);
    }
    if (aScale == Vector3(1.0f)) return _bvh.get();
    _scaled = std::make_unique<btScaledBvhTriangleMeshShape>(_bvh.get(), ToBullet(aScale));
    return _scaled.get();
}

float MeshCollider::Volume(const Vector3&) const {
    // A mesh adds nothing to a body's centre of mass.
    return 0.0f;
}

void MeshCollider::AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const {
    const int base = static_cast<int>(aVertices.size());
    aVertices.insert(aVertices.end(), _vertices.begin(), _vertices.end());
    for (int index : _indices)
        aIndices.push_back(base + index);
}

}  // namespace platform
