/*
 * Outlines a quarter circle from pole to rim, optionally continued across the base to the axis,
 * and passes it to the lathe.
 */
#include "platform/mesh/dome.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/mesh/lathe.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakeDome(const DomeShape& aShape) {
    const int rings = std::max(1, aShape.rings);
    const float r = std::max(0.0f, aShape.radius);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        double theta = 0.5 * std::numbers::pi * i / rings;
        float s = i == 0 ? 0.0f : i == rings ? 1.0f : static_cast<float>(std::sin(theta));
        float c = i == 0 ? 1.0f : i == rings ? 0.0f : static_cast<float>(std::cos(theta));
        // Dividing by rings + 1 leaves the last step of v for the base: with 4 rings the rim is at
        // 0.8 and the base centre at 1.
        profile.push_back(
            {r * s, r * c, {s, c}, aShape.color, static_cast<float>(i) / static_cast<float>(rings + 1)});
    }
    if (aShape.closed) {
        // The rim is repeated with a downward normal to keep its edge hard.
        profile.push_back({r, 0.0f, {0.0f, -1.0f}, aShape.color, static_cast<float>(rings) / (rings + 1.0f)});
        profile.push_back({0.0f, 0.0f, {0.0f, -1.0f}, aShape.color, 1.0f});
    }
    return MakeLathe(profile, aShape.segments, aShape.shading);
}

}  // namespace platform::mesh
