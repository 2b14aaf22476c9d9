/*
 * Joins meshes by copying vertices to the end of the target and shifting the copied indices and
 * sub-mesh ranges to match. Append and Merge share one helper that skips the bounds, so a merge of
 * many meshes computes them once, at the end.
 */
#include "platform/mesh/mesh_merge.h"

#include <string>
#include <utility>

#include "platform/mesh/mesh.h"

namespace platform::mesh {

namespace {
void AppendWithoutBounds(Mesh& aInto, const Mesh& aFrom, std::string_view aName) {
    // Both offsets must be read before anything is added. With 24 vertices and 36 indices already
    // in aInto, index 0 becomes 24 and a range starting at 6 starts at 42.
    auto base = static_cast<uint32_t>(aInto.VertexCount());
    auto firstIndex = static_cast<uint32_t>(aInto.IndexCount());
    auto positions = aFrom.positions();
    auto normals = aFrom.normals();
    auto colors = aFrom.colors();
    auto uvs = aFrom.uvs();
    for (size_t v = 0; v < aFrom.VertexCount(); ++v)
        aInto.AddVertex(positions[v], normals[v], colors[v], uvs[v]);
    auto indices = aFrom.indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        aInto.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
    }
    for (const SubMesh& s : aFrom.subMeshes())
        aInto.AddSubMesh(s.name, firstIndex + s.firstIndex, s.indexCount);
    if (!aName.empty()) {
        aInto.AddSubMesh(std::string(aName), firstIndex, static_cast<uint32_t>(aFrom.IndexCount()));
    }
}
}  // namespace

void Append(Mesh& aInto, const Mesh& aFrom, std::string_view aName) {
    AppendWithoutBounds(aInto, aFrom, aName);
    aInto.RecalculateBounds();
}

Mesh Merge(std::span<const Mesh> aMeshes) {
    size_t vertices = 0, indices = 0;
    for (const Mesh& m : aMeshes) {
        vertices += m.VertexCount();
        indices += m.IndexCount();
    }
    Mesh out;
    out.Reserve(vertices, indices);
    for (const Mesh& m : aMeshes)
        AppendWithoutBounds(out, m, {});
    out.RecalculateBounds();
    return out;
}

}  // namespace platform::mesh
