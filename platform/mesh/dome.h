#pragma once
// The top half of a sphere (a prisoner's hair, a cap's crown), pivot at the centre of its flat base.

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct DomeShape {
    float radius = 0.5f;
    int segments = 12;
    // From the pole to the rim (half of a sphere's 8).
    int rings = 4;
    // Closes the base with a flat disc facing down.
    bool closed = true;
    Color color = Color::White();
    Shading shading = Shading::Flat;
};

Mesh MakeDome(const DomeShape& aShape);

}  // namespace platform::mesh
