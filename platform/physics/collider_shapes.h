#pragma once
// Internal to platform_physics: helpers the collider classes share.

#include <vector>

#include "platform/core/math.h"

namespace platform {

namespace mesh {
class Mesh;
}

// Appends a mesh's triangles, each vertex through aPlacement.
void AppendMeshTriangles(const mesh::Mesh& aMesh, const Matrix4x4& aPlacement,
                         std::vector<Vector3>& aVertices, std::vector<int>& aIndices);

}  // namespace platform
