/*
 * Turns a main shape and a list of extra parts into one mesh and hands it to the base renderer.
 * The setters change the stored description and then go through Rebuild, which asks the shape
 * cache for the matching mesh; enabling builds only if nothing has done so yet.
 */
#include "platform/render/shape_renderer.h"

#include "platform/render/render_mesh.h"
#include "platform/render/shape_mesh_cache.h"

namespace platform {

std::shared_ptr<Material> ShapeRenderer::DefaultMaterial() {
    Material description;
    description.shading = ShadingMode::Smooth;
    return Material::Shared(description);
}

ShapeRenderer::ShapeRenderer() {
    SetMaterial(DefaultMaterial());
}

ShapeRenderer::~ShapeRenderer() = default;

void ShapeRenderer::SetShape(const mesh::ModelPart& aShape) {
    _shape = aShape;
    Rebuild();
}

void ShapeRenderer::ClearShape() {
    _shape.reset();
    Rebuild();
}

void ShapeRenderer::SetParts(std::vector<mesh::ModelPart> aParts) {
    _parts = std::move(aParts);
    Rebuild();
}

void ShapeRenderer::SetShapeColor(const Color& aColor) {
    if (!_shape) return;
    std::visit(
        [&](auto& aPrimitive) {
            // The choice is made at compile time for each primitive type: one with no color member
            // must have a trunkColor, or this does not compile.
            if constexpr (requires { aPrimitive.color; }) {
                aPrimitive.color = aColor;
            } else {
                aPrimitive.trunkColor = aColor;
            }
        },
        _shape->shape);
    Rebuild();
}

void ShapeRenderer::Rebuild() {
    SetMesh(ShapeMeshCache::Get(_shape ? &*_shape : nullptr, _parts));
    // Set even when the cache returns no mesh, so an empty renderer does not ask again on each
    // enable.
    _built = true;
}

size_t ShapeRenderer::triangleCount() const {
    return mesh() ? mesh()->triangleCount() : 0;
}

void ShapeRenderer::OnEnable() {
    // A copy of a scene object arrives with its original's mesh, still to be checked against its fields.
    if (!_built) Rebuild();
    MeshRenderer::OnEnable();
}

}  // namespace platform
