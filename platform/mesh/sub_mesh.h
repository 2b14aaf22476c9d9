#pragma once
// A named range of a mesh's index list: one part of a composed model (a tree's trunk, a crate's lid) or
// one source mesh of a merged batch.

#include <cstdint>
#include <string>

namespace platform::mesh {

struct SubMesh {
    std::string name;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;

    uint32_t FirstTriangle() const { return firstIndex / 3; }
    uint32_t TriangleCount() const { return indexCount / 3; }
    bool operator==(const SubMesh&) const = default;
};

}  // namespace platform::mesh
