#pragma once
// MeshCollider: a static triangle mesh (level geometry) built from a platform::mesh::Mesh.
//
// SetMesh copies the mesh's positions and indices, so the mesh may be dropped afterwards. A triangle
// mesh is never part of a body's own shape: under a Rigidbody it follows the body as a kinematic
// collider of its own (it pushes, but is not pushed). Both faces of each triangle collide.

#include <memory>

#include "platform/physics/collider.h"

class btBvhTriangleMeshShape;
class btScaledBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace platform {

namespace mesh {
class Mesh;
}

class MeshCollider final : public Collider {
    QUARROW_TYPE(MeshCollider, Collider)
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetMesh(const mesh::Mesh& aMesh);
    int triangleCount() const { return static_cast<int>(_indices.size() / 3); }

protected:
    btCollisionShape* BuildShape(void* aStorage, const Vector3& aScale) override;
    bool IsConvex() const override { return false; }
    float Volume(const Vector3& aScale) const override;
    void AppendLocalTriangles(std::vector<Vector3>& aVertices, std::vector<int>& aIndices) const override;

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _indices;
    std::unique_ptr<btTriangleIndexVertexArray> _arrays;
    std::unique_ptr<btBvhTriangleMeshShape> _bvh;
    std::unique_ptr<btScaledBvhTriangleMeshShape> _scaled;
};

}  // namespace platform
