#pragma once
// A CPU-side triangle mesh: per-vertex position, normal, colour and UV, an index list, named index
// ranges and cached bounds. Renderers upload it as it is; the generators in this folder build it.
//
// Conventions: metres, Y up, +Z forward, +X right (left-handed, as in platform/core/math.h). Front faces
// wind clockwise seen from the front, which in numbers means cross(b - a, c - a) points out of the
// surface for every triangle (a, b, c). A renderer whose view keeps +X right and +Y up on screen culls
// with glFrontFace(GL_CW).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/mesh/bounds.h"
#include "platform/mesh/sub_mesh.h"

namespace platform::mesh {

class Mesh {
public:
    // Index lists up to this many vertices fit 16 bits; 0xFFFF itself stays free for primitive restart.
    static constexpr size_t kMax16BitVertices = 0xFFFF;

    uint32_t AddVertex(const Vector3& aPosition, const Vector3& aNormal, const Color& aColor,
                       const Vector2& aUv = Vector2(0.0f));
    void AddTriangle(uint32_t aA, uint32_t aB, uint32_t aC);
    // A named range over the indices added from aFirstIndex to now.
    void AddSubMesh(std::string aName, uint32_t aFirstIndex, uint32_t aIndexCount);
    void Reserve(size_t aVertices, size_t aIndices);
    void Clear();

    size_t VertexCount() const { return _positions.size(); }
    size_t IndexCount() const { return _indices.size(); }
    size_t TriangleCount() const { return _indices.size() / 3; }
    bool IsEmpty() const { return _indices.empty(); }

    std::span<const Vector3> positions() const { return _positions; }
    std::span<const Vector3> normals() const { return _normals; }
    std::span<const Color> colors() const { return _colors; }
    std::span<const Vector2> uvs() const { return _uvs; }
    std::span<const uint32_t> indices() const { return _indices; }
    const std::vector<SubMesh>& subMeshes() const { return _subMeshes; }
    // Writable views for in-place edits; call RecalculateBounds after moving positions.
    std::span<Vector3> positions() { return _positions; }
    std::span<Vector3> normals() { return _normals; }
    std::span<Color> colors() { return _colors; }
    std::span<Vector2> uvs() { return _uvs; }
    std::span<uint32_t> indices() { return _indices; }
    std::vector<SubMesh>& subMeshes() { return _subMeshes; }
    const SubMesh* FindSubMesh(std::string_view aName) const;

    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds() { _bounds = Bounds::Of(_positions); }

    // 16 when every index fits an unsigned 16-bit value, else 32.
    int IndexWidth() const { return VertexCount() <= kMax16BitVertices ? 16 : 32; }
    // The index list narrowed to 16 bits; empty when IndexWidth() is 32.
    std::vector<uint16_t> Indices16() const;

    // The unit normal of triangle aTriangle from its winding (zero for a degenerate triangle).
    Vector3 FaceNormal(size_t aTriangle) const;
    Vector3 TriangleCorner(size_t aTriangle, int aCorner) const {
        return _positions[_indices[aTriangle * 3 + static_cast<size_t>(aCorner)]];
    }

    bool operator==(const Mesh&) const = default;

private:
    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uvs;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
};

}  // namespace platform::mesh
