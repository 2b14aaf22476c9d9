/*
 * Shapes a unit icosphere by scaling each corner along its own ray and stretching the result, then
 * shades it and recolours a few facets. One generator serves the jitter first and the facet choice
 * second, so reordering or adding draws changes what existing seeds produce.
 */
#include "platform/mesh/rock.h"

#include <algorithm>
#include <vector>

#include "platform/mesh/ico_sphere.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_color.h"
#include "platform/mesh/mesh_normals.h"
#include "platform/mesh/seeded_random.h"

namespace platform::mesh {

Mesh MakeRock(const RockShape& aShape) {
    // Jitter the shared corners first so the faceted result stays closed.
    Mesh mesh = MakeIcoSphere({1.0f, aShape.subdivisions, aShape.color, Shading::Smooth});
    SeededRandom random(aShape.seed);
    // The upper limit keeps the factor between 0.5 and 1.5, so no corner reaches the centre.
    const float jitter = std::clamp(aShape.jitter, 0.0f, 0.5f);
    const Vector3 half = glm::max(aShape.size * 0.5f, Vector3(0.0f));
    for (Vector3& p : mesh.positions())
        p *= (1.0f + random.Range(-jitter, jitter)) * half;
    if (aShape.shading == Shading::Flat) {
        ApplyFlatShading(mesh);
    } else {
        // Moving the corners made the sphere's own normals stale.
        ComputeSmoothNormals(mesh);
    }
    const auto triangles = static_cast<uint32_t>(mesh.TriangleCount());
    // The picks below are distinct, so asking for more facets than exist would loop forever.
    const auto accents =
        static_cast<uint32_t>(std::clamp(aShape.accentFacets, 0, static_cast<int>(triangles)));
    std::vector<uint32_t> chosen;
    while (chosen.size() < accents) {
        uint32_t t = random.Index(triangles);
        if (std::find(chosen.begin(), chosen.end(), t) == chosen.end()) chosen.push_back(t);
    }
    RecolorTriangles(mesh, chosen, aShape.accentColor);
    mesh.RecalculateBounds();
    return mesh;
}

Mesh MakeBlob(const BlobShape& aShape) {
    RockShape rock;
    // MakeRock halves the size, which gives the radius back.
    rock.size = Vector3(2.0f * aShape.radius);
    rock.jitter = aShape.jitter;
    rock.subdivisions = aShape.subdivisions;
    rock.seed = aShape.seed;
    rock.color = aShape.color;
    rock.shading = aShape.shading;
    return MakeRock(rock);
}

}  // namespace platform::mesh
