#pragma once
// rock x×y×z and blob r: an icosphere (one subdivision, 80 triangles) with every corner pushed in or
// out by a seeded random amount, faceted. Rocks are stretched to their three sizes and may have a few
// facets in an accent colour (the carried stone's two dark facets); blobs are round (leaf clumps).
// The same seed always gives the same shape.

#include <cstdint>

#include "platform/core/math.h"
#include "platform/mesh/hex_color.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct RockShape {
    // Full extents before the jitter.
    Vector3 size{1.0f};
    // Each corner's distance from the centre is scaled by 1 ± up to this (clamped to 0..0.5).
    float jitter = 0.12f;
    int subdivisions = 1;
    uint32_t seed = 1;
    Color color = HexColor(0x9EA3A8);
    // Facets in accentColor, picked by the seed.
    int accentFacets = 0;
    Color accentColor = HexColor(0x858B92);
    Shading shading = Shading::Flat;
};

struct BlobShape {
    float radius = 0.5f;
    float jitter = 0.10f;
    int subdivisions = 1;
    uint32_t seed = 1;
    Color color = HexColor(0x6DBE54);
    Shading shading = Shading::Flat;
};

Mesh MakeRock(const RockShape& aShape);
Mesh MakeBlob(const BlobShape& aShape);

}  // namespace platform::mesh
