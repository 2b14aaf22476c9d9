#pragma once
// RenderMesh: a mesh as the renderer draws it: packed vertices and indices kept on the CPU, uploaded to
// the GPU the first time it is drawn (and again after SetData or under a new GL context).
//
// Made from a platform::mesh::Mesh (the procedural primitives) or any MeshData. Shared with std::shared_ptr;
// creating and filling one needs no GL context, so headless runs build the same scene objects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/aabb.h"
#include "platform/render/mesh_data.h"

namespace platform {

namespace mesh {
class Mesh;
}

namespace detail {
// One vertex as uploaded: position, normal, 8-bit colour, UV (36 bytes).
struct PackedVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};
struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    unsigned generation = 0;
    uint32_t version = 0;
    unsigned vertexCapacity = 0;
    unsigned indexCapacity = 0;
};
}  // namespace detail

class RenderMesh {
public:
    // A mesh from that data; on invalid data (indices out of range, a count not a multiple of 3) the
    // mesh is empty and the reason is logged.
    static std::shared_ptr<RenderMesh> Create(const MeshData& aData, std::string_view aName = {});
    // From the procedural mesh library's mesh.
    static std::shared_ptr<RenderMesh> Create(const mesh::Mesh& aMesh, std::string_view aName = {});
    ~RenderMesh();
    RenderMesh(const RenderMesh&) = delete;
    RenderMesh& operator=(const RenderMesh&) = delete;

    // Replaces the contents (dynamic meshes: UI quads, trails). Reuses the storage it already has, so a
    // mesh refilled with no more than before allocates nothing. False (and unchanged) on invalid data.
    bool SetData(const MeshData& aData);

    const std::string& name() const { return _name; }
    // Unique per mesh for the life of the process (draw sorting).
    uint32_t id() const { return _id; }
    const Aabb& bounds() const { return _bounds; }
    size_t vertexCount() const { return _vertices.size(); }
    size_t indexCount() const { return _indices.size(); }
    size_t triangleCount() const { return _indices.size() / 3; }
    bool empty() const { return _indices.empty(); }

    // The renderer's side.
    const std::vector<detail::PackedVertex>& packedVertices() const { return _vertices; }
    const std::vector<uint32_t>& packedIndices() const { return _indices; }
    uint32_t version() const { return _version; }
    detail::GpuMesh& gpu() const { return _gpu; }

private:
    RenderMesh() = default;

    std::string _name;
    uint32_t _id = 0;
    uint32_t _version = 1;
    Aabb _bounds;
    std::vector<detail::PackedVertex> _vertices;
    std::vector<uint32_t> _indices;
    mutable detail::GpuMesh _gpu;
};

}  // namespace platform
