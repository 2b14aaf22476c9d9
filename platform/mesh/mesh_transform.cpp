/*
 * Applies a matrix to positions, normals and, when it mirrors, winding, then refreshes the bounds.
 * The other transform functions lead into the matrix version of ApplyTransform, one by building
 * the matrix from a Placement, one by working on a copy.
 */
#include "platform/mesh/mesh_transform.h"

#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

Matrix4x4 Placement::Matrix() const {
    Matrix4x4 m = glm::mat4_cast(EulerToRotation(rotation));
    // Scaling the rotation's columns gives rotation times scale, so the scale acts along the
    // part's own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

namespace {
void ReverseWinding(Mesh& aMesh) {
    auto indices = aMesh.indices();
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        std::swap(indices[t + 1], indices[t + 2]);
}
}  // namespace

void ApplyTransform(Mesh& aMesh, const Matrix4x4& aMatrix) {
    for (Vector3& p : aMesh.positions())
        p = Vector3(aMatrix * Vector4(p, 1.0f));
    // Dropping the translation is right for normals, which are directions.
    glm::mat3 linear(aMatrix);
    float det = glm::determinant(linear);
    if (std::fabs(det) > 1e-12f) {
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        for (Vector3& n : aMesh.normals()) {
            Vector3 t = normalMatrix * n;
            float len = glm::length(t);
            n = len > 0.0f ? t / len : Vector3(0.0f);
        }
        // A scale of (-1, 1, 1) has determinant -1 and would leave every front face pointing
        // inward.
        if (det < 0.0f) ReverseWinding(aMesh);
    } else {
        // A flattening matrix has no normal transform; the flattened mesh is not worth lighting.
        log::Warning("[Mesh] transform with zero scale flattens the mesh; normals left as they were");
    }
    aMesh.RecalculateBounds();
}

void ApplyTransform(Mesh& aMesh, const Placement& aPlacement) {
    ApplyTransform(aMesh, aPlacement.Matrix());
}

Mesh Transformed(const Mesh& aMesh, const Matrix4x4& aMatrix) {
    Mesh copy = aMesh;
    ApplyTransform(copy, aMatrix);
    return copy;
}

void FlipFaces(Mesh& aMesh) {
    ReverseWinding(aMesh);
    for (Vector3& n : aMesh.normals())
        n = -n;
}

}  // namespace platform::mesh
