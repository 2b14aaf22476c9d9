#include "platform/mesh/torus.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/mesh/lathe.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakeTorus(const TorusShape& aShape) {
    const int sides = std::max(3, aShape.sides);
    const float major = std::max(0.0f, aShape.majorRadius);
    const float minor = std::clamp(aShape.minorRadius, 0.0f, major);
    // Round the tube from its top, outward first; the last point repeats the first for the UV seam.
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= sides; ++k) {
        double t = 2.0 * std::numbers::pi * (k % sides) / sides;
        float s = static_cast<float>(std::sin(t)), c = static_cast<float>(std::cos(t));
        profile.push_back({major + minor * s,
                           minor * c,
                           {s, c},
                           aShape.color,
                           static_cast<float>(k) / static_cast<float>(sides)});
    }
    return MakeLathe(profile, aShape.segments, aShape.shading);
}

}  // namespace platform::mesh
