#pragma once
// tor R r: a ring lying in the XZ plane round the Y axis, centred on its pivot (burners, handcuffs,
// the key's bow). 12 segments round the ring, 6 round the tube by default. The tube radius is clamped
// to the ring radius.

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct TorusShape {
    float majorRadius = 0.5f;
    float minorRadius = 0.1f;
    int segments = 12;
    int sides = 6;
    Color color = Color::White();
    Shading shading = Shading::Flat;
};

Mesh MakeTorus(const TorusShape& aShape);

}  // namespace platform::mesh
