/*
 * Checks mesh data and packs it into the interleaved vertices and indices that are uploaded for
 * drawing. Both Create forms end in SetData, which swaps in new contents and raises the version;
 * the destructor releases the GPU objects.
 */
#include "platform/render/render_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/mesh/mesh.h"
#include "platform/render/gl_api.h"

namespace platform {
namespace {
uint32_t gNextMeshId = 1;

// Empty normals, colours or UVs are allowed and get defaults in SetData. Data with no positions
// and no indices passes too, so it can be used to empty a mesh.
bool Validate(const MeshData& aData, std::string_view aName) {
    const size_t n = aData.positions.size();
    const char* problem = nullptr;
    if (aData.indices.size() % 3 != 0) {
        problem = "its index count is not a multiple of 3";
    } else if ((!aData.normals.empty() && aData.normals.size() != n) ||
               (!aData.colors.empty() && aData.colors.size() != n) ||
               (!aData.uvs.empty() && aData.uvs.size() != n)) {
        problem = "its normals, colours or UVs are not one per position";
    } else {
        for (uint32_t i : aData.indices) {
            // With 4 positions the valid indices are 0 to 3.
            if (i >= n) {
                problem = "an index points past the last vertex";
                break;
            }
        }
    }
    if (!problem) return true;
    log::Error(std::string("RenderMesh '") + std::string(aName) + "' left empty: " + problem + ".");
    return false;
}
}  // namespace

std::shared_ptr<RenderMesh> RenderMesh::Create(const MeshData& aData, std::string_view aName) {
    std::shared_ptr<RenderMesh> m(new RenderMesh());
    // The name must be set before SetData, which puts it in the error message. On invalid data the
    // caller still gets a mesh, not null, but one without vertices.
    m->_name = aName;
    m->_id = gNextMeshId++;
    m->SetData(aData);
    return m;
}

std::shared_ptr<RenderMesh> RenderMesh::Create(const mesh::Mesh& aMesh, std::string_view aName) {
    return Create(MeshDataOf(aMesh), aName);
}

RenderMesh::~RenderMesh() {
    // Object names belong to the GL context that made them; under a later generation the same
    // numbers could name something else, so they are left alone.
    if (_gpu.generation != 0 && _gpu.generation == detail::GpuGeneration()) {
        glDeleteVertexArrays(1, &_gpu.vao);
        glDeleteBuffers(1, &_gpu.vbo);
        glDeleteBuffers(1, &_gpu.ibo);
    }
}

bool RenderMesh::SetData(const MeshData& aData) {
    // Checked before anything is written, so a refused update leaves the old contents and version
    // in place.
    if (!Validate(aData, _name)) return false;
    const size_t n = aData.positions.size();
    _vertices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        detail::PackedVertex& v = _vertices[i];
        const Vector3& p = aData.positions[i];
        const Vector3 normal = aData.normals.empty() ? Vector3(0.0f, 1.0f, 0.0f) : aData.normals[i];
        const Color c = aData.colors.empty() ? Color::White() : aData.colors[i];
        const Vector2 uv = aData.uvs.empty() ? Vector2(0.0f) : aData.uvs[i];
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        v.normal[0] = normal.x;
        v.normal[1] = normal.y;
        v.normal[2] = normal.z;
        v.color[0] = ChannelToByte(c.r);
        v.color[1] = ChannelToByte(c.g);
        v.color[2] = ChannelToByte(c.b);
        v.color[3] = ChannelToByte(c.a);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
    }
    _indices.assign(aData.indices.begin(), aData.indices.end());
    _bounds = Aabb::Of(aData.positions);
    // Marks the contents as newer than the GPU copy, whose version starts at 0.
    ++_version;
    return true;
}

}  // namespace platform
