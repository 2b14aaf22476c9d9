#pragma once
// A flat disc, or a ring when the inner radius is above 0, lying at y 0 facing +Y (pad rings, the
// pharmacy's sign, blob-shadow footprints). UVs map the outer square 0..1.

#include "platform/core/math.h"

namespace platform::mesh {

class Mesh;

struct DiscShape {
    float outerRadius = 0.5f;
    float innerRadius = 0.0f;
    int segments = 24;
    // Adds the same surface facing −Y.
    bool doubleSided = false;
    Color color = Color::White();
};

Mesh MakeDisc(const DiscShape& aShape);

}  // namespace platform::mesh
