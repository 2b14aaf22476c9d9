#pragma once
// cyl r h: a capped cylinder standing on its pivot (bottom at y 0, top at y h). Sides default to 12,
// or 8 for thin ones (radius under 0.05), as the art notes ask.

#include <optional>

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct CylinderShape {
    float radius = 0.5f;
    float height = 1.0f;
    // 0 picks the default for the radius.
    int sides = 0;
    Color color = Color::White();
    // Both end caps, when set (end grain on logs and stumps).
    std::optional<Color> capColor{};
    // Smooth rounds the wall only; the cap edges stay hard.
    Shading shading = Shading::Flat;
};

// The side count used when a shape asks for 0.
int DefaultRoundSides(float aRadius);
Mesh MakeCylinder(const CylinderShape& aShape);

}  // namespace platform::mesh
