#pragma once
// Recolouring: a whole mesh, one sub-mesh, chosen triangles, or the triangles facing a direction (the
// end-grain top of a stump, the dark facets of a stone).
//
// Colours live on vertices, so recolouring a triangle recolours its corners; on smooth meshes those may
// be shared with neighbouring triangles. Faceted meshes (the default) share nothing.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace platform::mesh {

class Mesh;

void Recolor(Mesh& aMesh, const Color& aColor);
// False (and nothing changed) when the mesh has no sub-mesh of that name.
bool RecolorSubMesh(Mesh& aMesh, std::string_view aName, const Color& aColor);
void RecolorTriangles(Mesh& aMesh, std::span<const uint32_t> aTriangles, const Color& aColor);
// Triangles whose face normal is within acos(aMinCosine) of aDirection.
void RecolorFacing(Mesh& aMesh, const Vector3& aDirection, float aMinCosine, const Color& aColor);
// Multiplies every vertex colour (alpha included) by aTint.
void Tint(Mesh& aMesh, const Color& aTint);

}  // namespace platform::mesh
