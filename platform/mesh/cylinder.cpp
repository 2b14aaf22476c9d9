#include "platform/mesh/cylinder.h"

#include <algorithm>

#include "platform/mesh/lathe.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

int DefaultRoundSides(float aRadius) {
    return aRadius < 0.05f ? 8 : 12;
}

Mesh MakeCylinder(const CylinderShape& aShape) {
    const float r = std::max(0.0f, aShape.radius), h = std::max(0.0f, aShape.height);
    const int sides = aShape.sides > 0 ? aShape.sides : DefaultRoundSides(r);
    const Color wall = aShape.color, cap = aShape.capColor.value_or(aShape.color);
    // Top cap from the centre out, the wall from the top down, the bottom cap from the rim in; each
    // corner point is doubled so the edge is hard.
    const ProfilePoint profile[] = {
        {0.0f, h, {0.0f, 1.0f}, cap, 0.0f},   {r, h, {0.0f, 1.0f}, cap, 0.25f},
        {r, h, {1.0f, 0.0f}, wall, 0.25f},    {r, 0.0f, {1.0f, 0.0f}, wall, 0.75f},
        {r, 0.0f, {0.0f, -1.0f}, cap, 0.75f}, {0.0f, 0.0f, {0.0f, -1.0f}, cap, 1.0f},
    };
    return MakeLathe(profile, sides, aShape.shading);
}

}  // namespace platform::mesh
