#include "platform/render/mesh_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/render_mesh.h"
#include "platform/render/render_registry.h"

namespace platform {

MeshRenderer::MeshRenderer() : _serial(RenderRegistry::NextSerial()) {}

MeshRenderer::~MeshRenderer() {
    RenderRegistry::Current().meshRenderers.Remove(_renderSlot,
                                                   [](MeshRenderer& r) -> int& { return r._renderSlot; });
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Current().meshRenderers.Add(this, _renderSlot);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Current().meshRenderers.Remove(_renderSlot,
                                                   [](MeshRenderer& r) -> int& { return r._renderSlot; });
}

void MeshRenderer::Set(std::shared_ptr<RenderMesh> aMesh, std::shared_ptr<Material> aMaterial) {
    _mesh = std::move(aMesh);
    _material = std::move(aMaterial);
}

Aabb MeshRenderer::worldBounds() const {
    if (!_mesh || !transform()) return {};
    return _mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace platform
