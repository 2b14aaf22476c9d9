#pragma once
// Surfaces of revolution, the building block of the round primitives (spheres, capsules, cylinders,
// cones, tori, discs): a profile in the (radius, y) half-plane swept once round the Y axis.
//
// The outside lies to the left of the direction of travel along the profile when radius points right
// and y up: run it from the top down on the outer wall, from the centre out on a top cap and from the
// rim in on a bottom cap. Repeat a point with a different normal for a hard edge; the zero-area strip
// between the two copies is dropped, and points on the axis (poles, apexes, cap centres) close as fans,
// so there are no degenerate triangles and no unused vertices.

#include <span>

#include "platform/core/math.h"
#include "platform/mesh/shading.h"

namespace platform::mesh {

class Mesh;

struct ProfilePoint {
    float radius = 0.0f;
    float y = 0.0f;
    // The surface normal in the (radius, y) plane.
    Vector2 normal{1.0f, 0.0f};
    Color color = Color::White();
    // Texture coordinate along the profile.
    float v = 0.0f;
};

// Smooth normals; angle 0 lies on +X, and the sweep turns from +X towards +Z. The seam column is
// doubled for the UVs (u = 0 and 1). A point at radius 0 becomes one vertex per segment (a fan tip).
void AppendLathe(Mesh& aMesh, std::span<const ProfilePoint> aProfile, int aSegments);
// A round primitive of its own: the profile swept, shaded as asked and its bounds set.
Mesh MakeLathe(std::span<const ProfilePoint> aProfile, int aSegments, Shading aShading);

}  // namespace platform::mesh
