#include "platform/mesh/lathe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_normals.h"

namespace platform::mesh {

void AppendLathe(Mesh& aMesh, std::span<const ProfilePoint> aProfile, int aSegments) {
    const int segments = std::max(3, aSegments);
    const size_t rows = aProfile.size();
    if (rows < 2) return;
    const auto columns = static_cast<uint32_t>(segments + 1);

    // One cos/sin per column; the seam column reuses column 0's so both ends meet bit for bit.
    std::vector<Vector2> ring(columns);
    for (uint32_t j = 0; j < columns; ++j) {
        double angle =
            2.0 * std::numbers::pi * static_cast<double>(j % static_cast<uint32_t>(segments)) / segments;
        ring[j] = Vector2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    }

    // A point on the axis (a pole, an apex, a cap's centre) gets one vertex per segment, set at the
    // segment's middle angle, instead of a full ring: its triangles fold to a fan and the normal of an
    // apex points along its own facet.
    std::vector<uint32_t> rowStart(rows);
    for (size_t i = 0; i < rows; ++i) {
        const ProfilePoint& p = aProfile[i];
        rowStart[i] = static_cast<uint32_t>(aMesh.VertexCount());
        const bool pole = p.radius == 0.0f;
        const uint32_t count = pole ? static_cast<uint32_t>(segments) : columns;
        for (uint32_t j = 0; j < count; ++j) {
            Vector2 dir = ring[j];
            float u = static_cast<float>(j) / static_cast<float>(segments);
            if (pole) {
                double angle = 2.0 * std::numbers::pi * (j + 0.5) / segments;
                dir = Vector2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
                u = (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
            }
            Vector3 position(p.radius * dir.x, p.y, p.radius * dir.y);
            Vector3 normal(p.normal.x * dir.x, p.normal.y, p.normal.x * dir.y);
            float len = glm::length(normal);
            normal = len > 0.0f ? normal / len : Vector3(0.0f, 1.0f, 0.0f);
            aMesh.AddVertex(position, normal, p.color, Vector2(u, p.v));
        }
    }

    auto positions = std::as_const(aMesh).positions();
    auto addIfNotDegenerate = [&](uint32_t aA, uint32_t aB, uint32_t aC) {
        const Vector3 &a = positions[aA], &b = positions[aB], &c = positions[aC];
        if (a == b || b == c || a == c) return;
        aMesh.AddTriangle(aA, aB, aC);
    };
    for (size_t i = 0; i + 1 < rows; ++i) {
        const bool poleAbove = aProfile[i].radius == 0.0f, poleBelow = aProfile[i + 1].radius == 0.0f;
        if (poleAbove && poleBelow) continue;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // Quad corners: a, b on row i (angles j, j + 1), d, c below them on row i + 1.
            if (poleAbove) {
                uint32_t pole = rowStart[i] + j, d = rowStart[i + 1] + j;
                addIfNotDegenerate(pole, d + 1, d);
            } else if (poleBelow) {
                uint32_t a = rowStart[i] + j, pole = rowStart[i + 1] + j;
                addIfNotDegenerate(a, a + 1, pole);
            } else {
                uint32_t a = rowStart[i] + j, b = a + 1, d = rowStart[i + 1] + j, c = d + 1;
                addIfNotDegenerate(a, b, c);
                addIfNotDegenerate(a, c, d);
            }
        }
    }
}

Mesh MakeLathe(std::span<const ProfilePoint> aProfile, int aSegments, Shading aShading) {
    Mesh mesh;
    AppendLathe(mesh, aProfile, aSegments);
    ApplyShading(mesh, aShading);
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace platform::mesh
