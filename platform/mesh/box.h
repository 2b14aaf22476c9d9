#pragma once
// box w×h×d: centred on its pivot, one flat quad per face (UVs 0..1 on each).

#include "platform/core/math.h"

namespace platform::mesh {

class Mesh;

struct BoxShape {
    Vector3 size{1.0f};
    Color color = Color::White();
};

Mesh MakeBox(const BoxShape& aShape);

}  // namespace platform::mesh
