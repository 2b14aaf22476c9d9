#pragma once
// rbox w×h×d rR: a box with rounded edges and corners, centred on its pivot.
//
// Built as an inner box grown by a sphere of the corner radius: eight corner patches (an octant of a
// subdivided octahedron each), twelve edge strips and six flat faces, all sharing vertices. With one
// segment every edge is a single chamfer and every corner one triangle (44 triangles in all), the
// faceted look of the props; more segments round it off. The radius is clamped to half the smallest
// side.

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct RoundedBoxShape {
    Vector3 size{1.0f};
    float radius = 0.1f;
    // Steps across each rounded edge.
    int segments = 1;
    Color color = Color::White();
    Shading shading = Shading::Flat;
};

Mesh MakeRoundedBox(const RoundedBoxShape& aShape);

}  // namespace platform::mesh
