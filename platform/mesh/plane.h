#pragma once
// A flat rectangle at y 0 facing +Y, centred on its pivot, split into a grid (floors, mats,
// foundations). UVs run 0..1 across it.

#include "platform/core/math.h"

namespace platform::mesh {

class Mesh;

struct PlaneShape {
    // Along x and z.
    Vector2 size{1.0f};
    int subdivisionsX = 1;
    int subdivisionsZ = 1;
    Color color = Color::White();
};

Mesh MakePlane(const PlaneShape& aShape);

}  // namespace platform::mesh
