#include "platform/mesh/box.h"

#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakeBox(const BoxShape& aShape) {
    // Each face: its outward normal and one tangent; the other tangent is cross(normal, tangent), so
    // the corners (-u-v, +u-v, +u+v, -u+v) wind with cross(b - a, c - a) along the normal.
    static constexpr Vector3 kFaces[6][2] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}},
    };
    static constexpr Vector2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const Vector3 half = glm::max(aShape.size * 0.5f, Vector3(0.0f));
    Mesh mesh;
    mesh.Reserve(24, 36);
    for (const auto& face : kFaces) {
        const Vector3 n = face[0], u = face[1], v = glm::cross(n, u);
        uint32_t first = 0;
        for (int c = 0; c < 4; ++c) {
            Vector3 p = (n + u * kCorners[c].x + v * kCorners[c].y) * half;
            uint32_t i = mesh.AddVertex(p, n, aShape.color, (kCorners[c] + Vector2(1.0f)) * 0.5f);
            if (c == 0) first = i;
        }
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first, first + 2, first + 3);
    }
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace platform::mesh
