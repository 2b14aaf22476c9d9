/*
 * Copies a mesh into shared triangle arrays, shifting its indices past the vertices already there:
 * with 8 vertices present, index 2 becomes 10.
 */
#include "platform/physics/collider_shapes.h"

#include "platform/mesh/mesh.h"

namespace platform {

void AppendMeshTriangles(const mesh::Mesh& aMesh, const Matrix4x4& aPlacement,
                         std::vector<Vector3>& aVertices, std::vector<int>& aIndices) {
    // Must be read before the vertices are added.
    const int base = static_cast<int>(aVertices.size());
    for (const Vector3& p : aMesh.positions())
        aVertices.push_back(Vector3(aPlacement * Vector4(p, 1.0f)));
    for (uint32_t index : aMesh.indices())
        aIndices.push_back(base + static_cast<int>(index));
}

}  // namespace platform
