#pragma once
// A geodesic sphere: an icosahedron split split that many times (20 × 4^n triangles), centred on its
// pivot. Evenly sized faces, so it is the base of rocks and leaf blobs. Smooth meshes share every vertex
// (UVs wrap at the seam without a split).

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct IcoSphereShape {
    float radius = 0.5f;
    // 0 is the bare icosahedron; clamped to 5.
    int subdivisions = 1;
    Color color = Color::White();
    Shading shading = Shading::Flat;
};

Mesh MakeIcoSphere(const IcoSphereShape& aShape);

}  // namespace platform::mesh
