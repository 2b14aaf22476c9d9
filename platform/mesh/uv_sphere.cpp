/*
 * Traces a half circle from the top pole to the bottom one as a lathe profile, which MakeLathe
 * turns into the sphere.
 */
#include "platform/mesh/uv_sphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/mesh/lathe.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakeSphere(const SphereShape& aShape) {
    // A single ring would leave just the two poles and no surface between them.
    const int rings = std::max(2, aShape.rings);
    const float r = std::max(0.0f, aShape.radius);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        // With 8 rings, i = 4 gives half of pi: the equator, at full radius.
        double theta = std::numbers::pi * i / rings;
        // The poles exactly on the axis, so their triangles fold to a fan.
        float s = (i == 0 || i == rings) ? 0.0f : static_cast<float>(std::sin(theta));
        float c = i == 0 ? 1.0f : i == rings ? -1.0f : static_cast<float>(std::cos(theta));
        profile.push_back(
            {r * s, r * c, {s, c}, aShape.color, static_cast<float>(i) / static_cast<float>(rings)});
    }
    return MakeLathe(profile, aShape.segments, aShape.shading);
}

}  // namespace platform::mesh
