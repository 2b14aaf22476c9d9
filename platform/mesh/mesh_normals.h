#pragma once
// Normals: faceted shading (split vertices so every triangle has its own normal) and smooth normals
// averaged over the triangles that share a vertex.

#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

// Gives every triangle three vertices of its own with the triangle's normal; colours and UVs are kept.
// Degenerate triangles get a zero normal. Sub-mesh ranges stay valid (indices keep their order).
void ApplyFlatShading(Mesh& aMesh);
// Sets each vertex normal to the area-weighted average of the triangles that use that vertex (by index:
// vertices split at hard edges stay split).
void ComputeSmoothNormals(Mesh& aMesh);
// Flat: ApplyFlatShading. Smooth: leaves the generator's analytic normals alone.
void ApplyShading(Mesh& aMesh, Shading aShading);

}  // namespace platform::mesh
