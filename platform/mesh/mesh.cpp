/*
 * Grows a mesh as four parallel vertex arrays and a flat index list, three entries per triangle.
 * Callers add vertices first and hand the returned indices to AddTriangle, which stores them
 * unchecked. Adding leaves the cached bounds as they were, so a builder ends with
 * RecalculateBounds.
 */
#include "platform/mesh/mesh.h"

#include <utility>

namespace platform::mesh {

uint32_t Mesh::AddVertex(const Vector3& aPosition, const Vector3& aNormal, const Color& aColor,
                         const Vector2& aUv) {
    auto index = static_cast<uint32_t>(_positions.size());
    _positions.push_back(aPosition);
    _normals.push_back(aNormal);
    _colors.push_back(aColor);
    _uvs.push_back(aUv);
    return index;
}

void Mesh::AddTriangle(uint32_t aA, uint32_t aB, uint32_t aC) {
    _indices.push_back(aA);
    _indices.push_back(aB);
    _indices.push_back(aC);
}

void Mesh::AddSubMesh(std::string aName, uint32_t aFirstIndex, uint32_t aIndexCount) {
    _subMeshes.push_back(SubMesh{std::move(aName), aFirstIndex, aIndexCount});
}

void Mesh::Reserve(size_t aVertices, size_t aIndices) {
    _positions.reserve(aVertices);
    _normals.reserve(aVertices);
    _colors.reserve(aVertices);
    _uvs.reserve(aVertices);
    _indices.reserve(aIndices);
}

// Assigning a fresh mesh resets the sub-meshes and the cached bounds too.
void Mesh::Clear() {
    *this = Mesh();
}

const SubMesh* Mesh::FindSubMesh(std::string_view aName) const {
    for (const SubMesh& s : _subMeshes) {
        // With duplicate names the first wins. The pointer aims into _subMeshes, so adding a
        // sub-mesh can invalidate it.
        if (s.name == aName) return &s;
    }
    return nullptr;
}

std::vector<uint16_t> Mesh::Indices16() const {
    std::vector<uint16_t> out;
    if (IndexWidth() != 16) return out;
    out.reserve(_indices.size());
    for (uint32_t i : _indices)
        out.push_back(static_cast<uint16_t>(i));
    return out;
}

Vector3 Mesh::FaceNormal(size_t aTriangle) const {
    Vector3 a = TriangleCorner(aTriangle, 0);
    Vector3 n = glm::cross(TriangleCorner(aTriangle, 1) - a, TriangleCorner(aTriangle, 2) - a);
    float len = glm::length(n);
    // A zero-area triangle has a zero cross product; the test avoids dividing by it.
    return len > 0.0f ? n / len : Vector3(0.0f);
}

}  // namespace platform::mesh
