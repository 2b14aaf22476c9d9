/*
 * Changes vertex colours in place and leaves geometry and indices alone. The selective functions
 * pick triangle numbers and pass them to ColorTriangle, which reaches the three corners through
 * the index list. Where two picked triangles share a vertex, the later write stays.
 */
#include "platform/mesh/mesh_color.h"

#include <utility>

#include "platform/mesh/mesh.h"

namespace platform::mesh {

namespace {
void ColorTriangle(Mesh& aMesh, size_t aTriangle, const Color& aColor) {
    auto indices = std::as_const(aMesh).indices();
    auto colors = aMesh.colors();
    for (size_t c = 0; c < 3; ++c)
        colors[indices[aTriangle * 3 + c]] = aColor;
}
}  // namespace

void Recolor(Mesh& aMesh, const Color& aColor) {
    for (Color& c : aMesh.colors())
        c = aColor;
}

bool RecolorSubMesh(Mesh& aMesh, std::string_view aName, const Color& aColor) {
    const SubMesh* s = aMesh.FindSubMesh(aName);
    if (!s) return false;
    for (uint32_t t = s->FirstTriangle(); t < s->FirstTriangle() + s->TriangleCount(); ++t) {
        ColorTriangle(aMesh, t, aColor);
    }
    return true;
}

void RecolorTriangles(Mesh& aMesh, std::span<const uint32_t> aTriangles, const Color& aColor) {
    for (uint32_t t : aTriangles) {
        // Numbers past the end are skipped.
        if (t < aMesh.TriangleCount()) ColorTriangle(aMesh, t, aColor);
    }
}

void RecolorFacing(Mesh& aMesh, const Vector3& aDirection, float aMinCosine, const Color& aColor) {
    float len = glm::length(aDirection);
    if (len <= 0.0f) return;
    Vector3 d = aDirection / len;
    for (size_t t = 0; t < aMesh.TriangleCount(); ++t) {
        // Both vectors have unit length, so the dot product is the cosine: 0.5 accepts facets
        // within 60 degrees. A degenerate triangle scores 0.
        if (glm::dot(aMesh.FaceNormal(t), d) >= aMinCosine) ColorTriangle(aMesh, t, aColor);
    }
}

void Tint(Mesh& aMesh, const Color& aTint) {
    for (Color& c : aMesh.colors())
        c = c * aTint;
}

}  // namespace platform::mesh
