/*
 * Lays out grid vertices row by row, x running fastest, then joins each cell's four corners with
 * two triangles. Subdivision counts below 1 become 1 and negative sizes become 0.
 */
#include "platform/mesh/plane.h"

#include <algorithm>

#include "platform/mesh/mesh.h"

namespace platform::mesh {

Mesh MakePlane(const PlaneShape& aShape) {
    const int nx = std::max(1, aShape.subdivisionsX), nz = std::max(1, aShape.subdivisionsZ);
    const Vector2 size = glm::max(aShape.size, Vector2(0.0f));
    Mesh mesh;
    mesh.Reserve(static_cast<size_t>((nx + 1) * (nz + 1)), static_cast<size_t>(6 * nx * nz));
    for (int k = 0; k <= nz; ++k) {
        for (int i = 0; i <= nx; ++i) {
            Vector2 uv(static_cast<float>(i) / static_cast<float>(nx),
                       static_cast<float>(k) / static_cast<float>(nz));
            // Subtracting 0.5 centres the grid: a width of 4 runs from -2 to 2.
            Vector3 p((uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y);
            mesh.AddVertex(p, Vector3(0.0f, 1.0f, 0.0f), aShape.color, uv);
        }
    }
    // Walking +z then +x turns clockwise seen from above: cross(+z, +x) = +y.
    const auto row = static_cast<uint32_t>(nx + 1);
    for (uint32_t k = 0; k < static_cast<uint32_t>(nz); ++k) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(nx); ++i) {
            // With nx = 2 a row holds 3 vertices, so the second cell of the first row has a = 1, b
            // = 4, c = 5, d = 2.
            uint32_t a = k * row + i, b = a + row, c = b + 1, d = a + 1;
            mesh.AddTriangle(a, b, c);
            mesh.AddTriangle(a, c, d);
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace platform::mesh
