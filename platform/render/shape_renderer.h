#pragma once
// ShapeRenderer: a MeshRenderer whose mesh is built from authored primitives: a main shape and any
// number of extra parts, each placed inside the object, merged into one mesh.
//
//   { "type": "ShapeRenderer",
//     "shape": { "shape": "sph", "radius": 0.22, "color": "#F2C39B", "shading": "Smooth", "position": [0,
//     0.22, 0] }, "parts": [{ "shape": "box", "size": [0.46, 0.06, 0.3], "color": "#2A2A2A" }] }
//
// The main shape is the one a variant or the game recolours (an override may change its colour alone,
// or SetShapeColor); the parts are fixed details and are replaced as a whole. The shape format is in
// platform/mesh/shape_codec.h.
//
// The mesh is made when the renderer is first enabled, or at once by the setters below, through the
// shape cache: renderers describing the same shapes share one mesh, so the renderer instances them.
// Enabling again reuses the mesh it has. Fields changed through reflection take effect on Rebuild().
//
// The default material is lit, vertex-coloured and uses the mesh's normals (each shape is built flat or
// smooth as its "shading" says), so that every shape of the game can share it.

#include <optional>
#include <vector>

#include "platform/mesh/shape.h"
#include "platform/mesh/shape_codec.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

class ShapeRenderer final : public MeshRenderer {
    QUARROW_TYPE(ShapeRenderer, MeshRenderer)
public:
    ShapeRenderer();
    ~ShapeRenderer() override;

    static void DeclareFields(Fields<ShapeRenderer>& f) {
        f.Add("shape", &ShapeRenderer::_shape);
        f.Add("parts", &ShapeRenderer::_parts);
    }

    // The material a renderer of shapes starts with.
    static std::shared_ptr<Material> DefaultMaterial();

    const std::optional<mesh::ModelPart>& shape() const { return _shape; }
    const std::vector<mesh::ModelPart>& parts() const { return _parts; }
    // Each of these rebuilds the mesh at once.
    void SetShape(const mesh::ModelPart& aShape);
    void ClearShape();
    void SetParts(std::vector<mesh::ModelPart> aParts);
    // The main shape's colour (a tree's trunk). Does nothing without a main shape.
    void SetShapeColor(const Color& aColor);
    // Takes the mesh for the current fields from the cache (null when there is no shape at all).
    void Rebuild();

    // Triangles of the current mesh (0 before it is made).
    size_t triangleCount() const;

protected:
    void OnEnable() override;

private:
    std::optional<mesh::ModelPart> _shape;
    std::vector<mesh::ModelPart> _parts;
    bool _built = false;
};

}  // namespace platform
