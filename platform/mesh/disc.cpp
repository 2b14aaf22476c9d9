/*
 * Makes the disc as a flat lathe profile, then replaces the texture coordinates with a projection
 * from above, as the profile can only give one v per ring.
 */
#include "platform/mesh/disc.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/mesh/lathe.h"
#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakeDisc(const DiscShape& aShape) {
    const float outer = std::max(0.0f, aShape.outerRadius);
    // An inner radius beyond the outer one collapses the ring to zero width.
    const float inner = std::clamp(aShape.innerRadius, 0.0f, outer);
    std::vector<ProfilePoint> profile = {
        {inner, 0.0f, {0.0f, 1.0f}, aShape.color, 0.0f},
        {outer, 0.0f, {0.0f, 1.0f}, aShape.color, 0.0f},
    };
    // The underside runs from the rim inwards, the reverse of the top, so that its faces wind
    // downwards.
    if (aShape.doubleSided) {
        profile.push_back({outer, 0.0f, {0.0f, -1.0f}, aShape.color, 0.0f});
        profile.push_back({inner, 0.0f, {0.0f, -1.0f}, aShape.color, 0.0f});
    }
    Mesh mesh;
    AppendLathe(mesh, profile, aShape.segments);
    auto positions = std::as_const(mesh).positions();
    auto uvs = mesh.uvs();
    const float scale = outer > 0.0f ? 0.5f / outer : 0.0f;
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        uvs[v] = Vector2(0.5f + positions[v].x * scale, 0.5f + positions[v].z * scale);
    }
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace platform::mesh
