/*
 * Draws half the capsule's outline from the top pole to the bottom pole and has the lathe turn it
 * into a mesh. The straight wall has no points of its own: it is the gap between the last point of
 * the upper cap and the first of the lower.
 */
#include "platform/mesh/capsule.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/mesh/lathe.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakeCapsule(const CapsuleShape& aShape) {
    const int rings = std::max(1, aShape.rings);
    const float r = std::max(0.0f, aShape.radius);
    const float length = std::max(aShape.length, 2.0f * r);
    // Radius 0.1 and length 0.5 put the centres at -0.1 and -0.4, so the wall runs between them
    // and takes v from 0.2 to 0.8.
    const float topCentre = -r, bottomCentre = -(length - r);
    auto v = [&](float aY) { return length > 0.0f ? -aY / length : 0.0f; };

    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        double theta = 0.5 * std::numbers::pi * k / rings;
        float s = k == 0 ? 0.0f : k == rings ? 1.0f : static_cast<float>(std::sin(theta));
        float c = k == 0 ? 1.0f : k == rings ? 0.0f : static_cast<float>(std::cos(theta));
        float y = topCentre + r * c;
        profile.push_back({r * s, y, {s, c}, aShape.color, v(y)});
    }
    // When the length is exactly 2r the two equators coincide and the zero-height band is dropped.
    for (int k = 0; k <= rings; ++k) {
        double theta = 0.5 * std::numbers::pi * (1.0 + static_cast<double>(k) / rings);
        // Exact end values matter because sin of a rounded pi is not quite 0, which would leave
        // the pole slightly off the axis.
        float s = k == 0 ? 1.0f : k == rings ? 0.0f : static_cast<float>(std::sin(theta));
        float c = k == 0 ? 0.0f : k == rings ? -1.0f : static_cast<float>(std::cos(theta));
        float y = bottomCentre + r * c;
        profile.push_back({r * s, y, {s, c}, aShape.color, v(y)});
    }
    return MakeLathe(profile, aShape.segments, aShape.shading);
}

}  // namespace platform::mesh
