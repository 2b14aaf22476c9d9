#pragma once
// cone r h: a capped cone standing on its pivot (base at y 0, apex at y h). With 4 sides it is the
// goal tower's pyramid roof (corners on ±X and ±Z; yaw it 45° to square it with a box).

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct ConeShape {
    float radius = 0.5f;
    float height = 1.0f;
    // 0 picks the default for the radius (as cylinders).
    int sides = 0;
    Color color = Color::White();
    Shading shading = Shading::Flat;
};

Mesh MakeCone(const ConeShape& aShape);

}  // namespace platform::mesh
