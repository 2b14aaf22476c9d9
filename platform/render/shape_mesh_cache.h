#pragma once
// ShapeMeshCache: the render meshes of authored shapes, built once per distinct description and shared
// by every renderer that describes the same parts, so that identical props draw as instances of one mesh.
//
// A mesh stays cached while some renderer holds it; the next request after the last one let go builds
// it again. Looking up a mesh writes its description as text, so it belongs where objects are made
// (instantiation, enabling after a change), never in per-frame code.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class RenderMesh;

namespace mesh {
struct ModelPart;
}

class ShapeMeshCache {
public:
    // The mesh of aMain (when given) followed by aParts, merged in order; null when there is nothing.
    static std::shared_ptr<RenderMesh> Get(const mesh::ModelPart* aMain,
                                           std::span<const mesh::ModelPart> aParts);

    // Meshes alive in the cache, and how many were built since the process started (for tests and tools).
    static size_t LiveCount();
    static uint64_t BuildCount();
};

}  // namespace platform
