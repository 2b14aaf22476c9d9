#pragma once
// Moving, turning and scaling a mesh in place: positions by the matrix, normals by its inverse
// transpose, and the winding reversed under a mirroring matrix so that triangles keep facing out.

#include "platform/core/math.h"

namespace platform::mesh {

class Mesh;

// Position, rotation (Euler degrees, the order of EulerToRotation) and scale, applied scale first:
// the authored form of a part's placement inside a model.
struct Placement {
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};
    Vector3 scale{1.0f};

    Matrix4x4 Matrix() const;
};

void ApplyTransform(Mesh& aMesh, const Matrix4x4& aMatrix);
void ApplyTransform(Mesh& aMesh, const Placement& aPlacement);
Mesh Transformed(const Mesh& aMesh, const Matrix4x4& aMatrix);
// Reverses every triangle (and the normals with it): the inside becomes the outside.
void FlipFaces(Mesh& aMesh);

}  // namespace platform::mesh
