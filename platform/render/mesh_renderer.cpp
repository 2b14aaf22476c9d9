/*
 * Keeps a renderer listed in the current RenderRegistry while it is enabled, and supplies its
 * world bounds and the field codec for its mesh. The codec writes a mesh as its name but cannot
 * find one by name, so reading can only keep or clear the mesh already there.
 */
#include "platform/render/mesh_renderer.h"

#include <string>

#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/render_mesh.h"
#include "platform/render/render_registry.h"

namespace platform {

MeshRenderer::MeshRenderer() : _serial(RenderRegistry::NextSerial()) {}

MeshRenderer::~MeshRenderer() {
    // Also reached by renderers that were never enabled or are already disabled, so Remove has to
    // accept one that is not listed.
    RenderRegistry::Current().meshRenderers.Remove(this);
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Current().meshRenderers.Add(this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Current().meshRenderers.Remove(this);
}

void MeshRenderer::Set(std::shared_ptr<RenderMesh> aMesh, std::shared_ptr<Material> aMaterial) {
    _mesh = std::move(aMesh);
    _material = std::move(aMaterial);
}

Aabb MeshRenderer::worldBounds() const {
    if (!_mesh || !transform()) return {};
    return _mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

bool FieldCodec<std::shared_ptr<RenderMesh>>::Read(std::shared_ptr<RenderMesh>& aValue, const Json& aJson,
                                                   FieldContext& aContext) {
    if (json_io::IsNull(aJson)) {
        aValue.reset();
        return true;
    }
    std::string_view name;
    if (json_io::GetString(aJson, name)) {
        // Lets written data be read back onto the same object. Tested before the empty name, so an
        // unnamed mesh is kept by "" rather than cleared.
        if (aValue && name == aValue->name()) return true;
        if (name.empty()) {
            aValue.reset();
            return true;
        }
    }
    // Other strings and other JSON types end here, with aValue unchanged.
    aContext.Error(
        "a mesh cannot be authored (meshes come from code, or from a ShapeRenderer's shapes); "
        "only null reads, got " +
        json_io::Describe(aJson));
    return false;
}

void FieldCodec<std::shared_ptr<RenderMesh>>::Write(const std::shared_ptr<RenderMesh>& aValue, Json& aOut,
                                                    FieldContext&) {
    if (aValue) {
        json_io::SetString(aOut, aValue->name());
    } else {
        json_io::SetNull(aOut);
    }
}

}  // namespace platform
