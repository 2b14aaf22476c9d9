#pragma once
// Geometry checks shared by the mesh tests: closed surfaces, outward winding, unit normals.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/mesh/mesh.h"

namespace quarrow::test {

using platform::Vector3;
using platform::mesh::Mesh;

// Vertices at exactly the same place count as one (generators repeat seams and hard edges bit for bit).
inline std::array<uint32_t, 3> PositionKey(const Vector3& aPosition) {
    std::array<uint32_t, 3> key{};
    for (int i = 0; i < 3; ++i) {
        float f = aPosition[i] + 0.0f;  // -0 and +0 are one place
        std::memcpy(&key[static_cast<size_t>(i)], &f, sizeof f);
    }
    return key;
}

// Every edge, taken between welded positions, is used once in each direction: the surface is closed
// and consistently wound. Returns the number of faulty edges (0 when watertight).
inline int OpenOrInconsistentEdges(const Mesh& aMesh) {
    std::map<std::array<uint32_t, 3>, int> ids;
    auto id = [&](uint32_t aVertex) {
        auto key = PositionKey(aMesh.positions()[aVertex]);
        auto [it, added] = ids.emplace(key, static_cast<int>(ids.size()));
        return it->second;
    };
    std::map<std::pair<int, int>, int> directed;
    auto indices = aMesh.indices();
    for (size_t t = 0; t < aMesh.TriangleCount(); ++t) {
        int v[3] = {id(indices[t * 3]), id(indices[t * 3 + 1]), id(indices[t * 3 + 2])};
        for (int e = 0; e < 3; ++e)
            ++directed[{v[e], v[(e + 1) % 3]}];
    }
    int faults = 0;
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) ++faults;
    }
    return faults;
}

inline Vector3 Centroid(const Mesh& aMesh, size_t aTriangle) {
    return (aMesh.TriangleCorner(aTriangle, 0) + aMesh.TriangleCorner(aTriangle, 1) +
            aMesh.TriangleCorner(aTriangle, 2)) /
           3.0f;
}

// Per triangle: not degenerate, and every corner's vertex normal on the same side as the winding.
inline void ExpectNormalsAgreeWithWinding(const Mesh& aMesh, const std::string& aWhat) {
    auto indices = aMesh.indices();
    int degenerate = 0, disagreeing = 0;
    for (size_t t = 0; t < aMesh.TriangleCount(); ++t) {
        Vector3 n = aMesh.FaceNormal(t);
        if (glm::length(n) < 0.5f) {
            ++degenerate;
            continue;
        }
        for (size_t c = 0; c < 3; ++c) {
            if (glm::dot(n, aMesh.normals()[indices[t * 3 + c]]) <= 0.0f) ++disagreeing;
        }
    }
    EXPECT_EQ(degenerate, 0) << aWhat;
    EXPECT_EQ(disagreeing, 0) << aWhat;
}

inline void ExpectUnitNormals(const Mesh& aMesh, const std::string& aWhat) {
    int bad = 0;
    for (const Vector3& n : aMesh.normals()) {
        if (std::abs(glm::length(n) - 1.0f) > 1e-4f) ++bad;
    }
    EXPECT_EQ(bad, 0) << aWhat;
}

// Every triangle faces away from the interior: aInside(centroid) gives a point behind the triangle.
inline void ExpectFacesOutward(const Mesh& aMesh, const std::function<Vector3(const Vector3&)>& aInside,
                               const std::string& aWhat, size_t aFirst = 0, size_t aCount = SIZE_MAX) {
    int inward = 0;
    size_t end = std::min(aMesh.TriangleCount(), aCount == SIZE_MAX ? SIZE_MAX : aFirst + aCount);
    for (size_t t = aFirst; t < end; ++t) {
        Vector3 c = Centroid(aMesh, t);
        if (glm::dot(aMesh.FaceNormal(t), c - aInside(c)) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << aWhat;
}

}  // namespace quarrow::test
