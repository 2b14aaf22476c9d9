#pragma once
// MeshData: a read-only view of a CPU-side triangle mesh, as the renderer uploads it.
//
// Any mesh type that hands out spans of positions, normals, colours, UVs and 32-bit indices (the
// procedural mesh library's Mesh does) converts with MeshDataOf. Normals, colours and UVs may be empty:
// they then read as up, white and zero. Front faces wind clockwise seen from the front, so that
// cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <span>

#include "platform/core/math.h"

namespace platform {

struct MeshData {
    std::span<const Vector3> positions;
    std::span<const Vector3> normals;
    std::span<const Color> colors;
    std::span<const Vector2> uvs;
    std::span<const uint32_t> indices;
};

template <class M>
MeshData MeshDataOf(const M& aMesh) {
    return {aMesh.positions(), aMesh.normals(), aMesh.colors(), aMesh.uvs(), aMesh.indices()};
}

}  // namespace platform
