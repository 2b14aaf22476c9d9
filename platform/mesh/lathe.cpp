#include "platform/mesh/lathe.h"

#include <utility>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/mesh/mesh.h"

namespace platform::mesh {

void AppendLathe(Mesh& aMesh, std::span<const ProfilePoint> aProfile, int aSegments) {
    const int segments = std::max(3, aSegments);
    const size_t rows = aProfile.size();
    if (rows < 2) return;
    const auto columns = static_cast<uint32_t>(segments + 1);

    // One cos/sin per column; the seam column reuses column 0's so both ends meet bit for bit.
    std::vector<Vector2> ring(columns);
    for (uint32_t j = 0; j < columns; ++j) {
        double angle = 2.0 * std::numbers::pi * static_cast<double>(j % static_cast<uint32_t>(segments)) / segments;
        ring[j] = Vector2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    }

    const auto base = static_cast<uint32_t>(aMesh.VertexCount());
    for (const ProfilePoint& p : aProfile) {
        for (uint32_t j = 0; j < columns; ++j) {
            Vector3 position(p.radius * ring[j].x, p.y, p.radius * ring[j].y);
            Vector3 normal(p.normal.x * ring[j].x, p.normal.y, p.normal.x * ring[j].y);
            float len = glm::length(normal);
            normal = len > 0.0f ? normal / len : Vector3(0.0f, 1.0f, 0.0f);
            float u = static_cast<float>(j) / static_cast<float>(segments);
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
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = base + static_cast<uint32_t>(i) * columns + j;
            uint32_t b = a + 1;
            uint32_t d = a + columns;
            uint32_t c = d + 1;
            addIfNotDegenerate(a, b, c);
            addIfNotDegenerate(a, c, d);
        }
    }
}

}  // namespace platform::mesh
