/*
 * Rebuilds normals from triangle winding, either one per face or blended per vertex. Flat shading
 * changes the vertex count and replaces the whole mesh, so spans and vertex indices taken earlier
 * no longer apply; smooth normals are written in place.
 */
#include "platform/mesh/mesh_normals.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/mesh/mesh.h"

namespace platform::mesh {

void ApplyFlatShading(Mesh& aMesh) {
    Mesh flat;
    // Each index becomes a vertex of its own: 80 triangles give 240 vertices.
    flat.Reserve(aMesh.IndexCount(), aMesh.IndexCount());
    auto positions = std::as_const(aMesh).positions();
    auto colors = std::as_const(aMesh).colors();
    auto uvs = std::as_const(aMesh).uvs();
    auto indices = std::as_const(aMesh).indices();
    for (size_t t = 0; t < aMesh.TriangleCount(); ++t) {
        Vector3 n = aMesh.FaceNormal(t);
        uint32_t first = 0;
        for (int c = 0; c < 3; ++c) {
            uint32_t i = indices[t * 3 + static_cast<size_t>(c)];
            uint32_t v = flat.AddVertex(positions[i], n, colors[i], uvs[i]);
            if (c == 0) first = v;
        }
        flat.AddTriangle(first, first + 1, first + 2);
    }
    // Triangles were re-added in their old order, three indices each, so the ranges can be copied
    // unshifted.
    flat.subMeshes() = aMesh.subMeshes();
    flat.RecalculateBounds();
    aMesh = std::move(flat);
}

void ComputeSmoothNormals(Mesh& aMesh) {
    std::vector<Vector3> sums(aMesh.VertexCount(), Vector3(0.0f));
    auto positions = std::as_const(aMesh).positions();
    auto indices = std::as_const(aMesh).indices();
    for (size_t t = 0; t < aMesh.TriangleCount(); ++t) {
        uint32_t a = indices[t * 3], b = indices[t * 3 + 1], c = indices[t * 3 + 2];
        // The unnormalised cross product weighs each triangle by its area.
        Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    auto normals = aMesh.normals();
    for (size_t v = 0; v < sums.size(); ++v) {
        float len = glm::length(sums[v]);
        // A vertex that no triangle uses, or whose faces cancel out, gets a zero normal instead of
        // a division by zero.
        normals[v] = len > 0.0f ? sums[v] / len : Vector3(0.0f);
    }
}

void ApplyShading(Mesh& aMesh, Shading aShading) {
    if (aShading == Shading::Flat) ApplyFlatShading(aMesh);
}

}  // namespace platform::mesh
