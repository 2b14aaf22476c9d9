#pragma once
// sph r: a latitude/longitude sphere centred on its pivot (12 segments × 8 rings by default).

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct SphereShape {
    float radius = 0.5f;
    // Around the Y axis.
    int segments = 12;
    // From pole to pole.
    int rings = 8;
    Color color = Color::White();
    Shading shading = Shading::Flat;
};

Mesh MakeSphere(const SphereShape& aShape);

}  // namespace platform::mesh
