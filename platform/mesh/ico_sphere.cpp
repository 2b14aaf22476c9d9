/*
 * Builds a sphere by splitting an icosahedron's triangles in four, pushing new points out to the
 * unit sphere each time. Scaling by the radius comes last, so the unit directions also serve as
 * normals and as the source of the texture coordinates.
 */
#include "platform/mesh/ico_sphere.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_normals.h"

namespace platform::mesh {

namespace {
struct Face {
    uint32_t a, b, c;
};

// Unit directions and outward-winding faces of the subdivided icosahedron.
void BuildUnitIcosphere(int aSubdivisions, std::vector<Vector3>& aPoints, std::vector<Face>& aFaces) {
    // The golden ratio: with it the twelve points below form a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    aPoints = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& p : aPoints)
        p = glm::normalize(p);
    aFaces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < aSubdivisions; ++level) {
        // Each edge's midpoint is made once, keyed by its two ends, so neighbours share it.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto midpoint = [&](uint32_t aA, uint32_t aB) {
            // Ordering the ends makes edge 5-11 and edge 11-5 the same key, as the two faces
            // beside an edge walk it in opposite directions.
            auto key = std::minmax(aA, aB);
            auto found = midpoints.find(key);
            if (found != midpoints.end()) return found->second;
            auto index = static_cast<uint32_t>(aPoints.size());
            aPoints.push_back(glm::normalize(aPoints[key.first] + aPoints[key.second]));
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<Face> next;
        next.reserve(aFaces.size() * 4);
        for (const Face& f : aFaces) {
            uint32_t ab = midpoint(f.a, f.b), bc = midpoint(f.b, f.c), ca = midpoint(f.c, f.a);
            // Three corner triangles and the middle one, each keeping the parent's winding so that
            // they still face outwards.
            next.push_back({f.a, ab, ca});
            next.push_back({f.b, bc, ab});
            next.push_back({f.c, ca, bc});
            next.push_back({ab, bc, ca});
        }
        aFaces = std::move(next);
    }
}
}  // namespace

Mesh MakeIcoSphere(const IcoSphereShape& aShape) {
    std::vector<Vector3> points;
    std::vector<Face> faces;
    // Faces grow fourfold per level, from 20 to 20480 at level 5, so the clamp caps the mesh size;
    // negative values give the plain icosahedron.
    BuildUnitIcosphere(std::clamp(aShape.subdivisions, 0, 5), points, faces);
    const float r = std::max(0.0f, aShape.radius);
    Mesh mesh;
    mesh.Reserve(points.size(), faces.size() * 3);
    for (const Vector3& d : points) {
        // The clamp guards acos, which returns NaN if rounding leaves a pole's y just above 1.
        Vector2 uv(0.5f + std::atan2(d.z, d.x) * (0.5f / std::numbers::pi_v<float>),
                   std::acos(std::clamp(d.y, -1.0f, 1.0f)) / std::numbers::pi_v<float>);
        mesh.AddVertex(d * r, d, aShape.color, uv);
    }
    for (const Face& f : faces)
        mesh.AddTriangle(f.a, f.b, f.c);
    ApplyShading(mesh, aShape.shading);
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace platform::mesh
