#pragma once
// MeshRenderer: draws a RenderMesh with a Material at its object's place.
//
// The renderer's colour multiplies the material's; an alpha below 1 draws it blended, back to front
// with the other transparent objects, so any object can fade without a material of its own.
//
// Authored fields: "color" (the tint) and "material" (an object of material fields, shared between
// renderers that describe the same look; see material.h). The mesh itself comes from code, or from the
// shapes of a ShapeRenderer; its field is there so that copies of a scene object keep their mesh, and
// reads only null (or the name it already has).

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/render/aabb.h"
#include "platform/render/material.h"

namespace platform {

class RenderMesh;

// A renderer's mesh: written as its name (null for none); only null, or the name the mesh already has,
// can be read back.
template <>
struct FieldCodec<std::shared_ptr<RenderMesh>> {
    static std::string Name() { return "RenderMesh"; }
    static bool Read(std::shared_ptr<RenderMesh>& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const std::shared_ptr<RenderMesh>& aValue, Json& aOut, FieldContext& aContext);
};

class MeshRenderer : public Component {
    QUARROW_TYPE(MeshRenderer, Component)
public:
    MeshRenderer();
    ~MeshRenderer() override;

    static void DeclareFields(Fields<MeshRenderer>& f) {
        f.Add("color", &MeshRenderer::_color);
        f.Add("material", &MeshRenderer::_material);
        f.Add("mesh", &MeshRenderer::_mesh);
    }

    const std::shared_ptr<RenderMesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<RenderMesh> aMesh) { _mesh = std::move(aMesh); }
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> aMaterial) { _material = std::move(aMaterial); }
    // Convenience: both at once.
    void Set(std::shared_ptr<RenderMesh> aMesh, std::shared_ptr<Material> aMaterial);

    const Color& color() const { return _color; }
    void SetColor(const Color& aColor) { _color = aColor; }
    float alpha() const { return _color.a; }
    void SetAlpha(float aAlpha) { _color.a = aAlpha; }

    // The mesh's bounds carried into the world (all zero without a mesh).
    Aabb worldBounds() const;

    uint64_t serial() const { return _serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    std::shared_ptr<RenderMesh> _mesh;
    std::shared_ptr<Material> _material;
    Color _color = Color::White();
    int _renderSlot = -1;
    uint64_t _serial;
};

}  // namespace platform
