/*
 * Outlines a cone from apex to rim to base centre for the lathe, listing the rim twice so wall and
 * base keep separate normals.
 */
#include "platform/mesh/cone.h"

#include <algorithm>
#include <cmath>

#include "platform/mesh/cylinder.h"
#include "platform/mesh/lathe.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakeCone(const ConeShape& aShape) {
    const float r = std::max(0.0f, aShape.radius), h = std::max(0.0f, aShape.height);
    const int sides = aShape.sides > 0 ? aShape.sides : DefaultRoundSides(r);
    float slant = std::sqrt(r * r + h * h);
    // Perpendicular to the slope: r 3 and h 4 give (0.8, 0.6). A cone without any size gets a
    // sideways normal instead of a division by zero.
    Vector2 wall = slant > 0.0f ? Vector2(h, r) / slant : Vector2(1.0f, 0.0f);
    const ProfilePoint profile[] = {
        {0.0f, h, wall, aShape.color, 0.0f},
        {r, 0.0f, wall, aShape.color, 0.5f},
        {r, 0.0f, {0.0f, -1.0f}, aShape.color, 0.5f},
        {0.0f, 0.0f, {0.0f, -1.0f}, aShape.color, 1.0f},
    };
    return MakeLathe(profile, sides, aShape.shading);
}

}  // namespace platform::mesh
