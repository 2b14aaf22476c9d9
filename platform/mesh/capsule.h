#pragma once
// cap r L: a capsule of overall length L hanging down from its pivot (top at y 0, bottom at y −L), as
// limbs hang from their joints. 10 segments round, 3 rings per end cap by default. A length under 2r
// is raised to 2r (a sphere).

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct CapsuleShape {
    float radius = 0.1f;
    float length = 0.5f;
    int segments = 10;
    // Per hemisphere, pole to equator.
    int rings = 3;
    Color color = Color::White();
    Shading shading = Shading::Flat;
};

Mesh MakeCapsule(const CapsuleShape& aShape);

}  // namespace platform::mesh
