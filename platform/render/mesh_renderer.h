#pragma once
// MeshRenderer: draws a RenderMesh with a Material at its object's place.
//
// The renderer's colour multiplies the material's; an alpha below 1 draws it blended, back to front
// with the other transparent objects, so any object can fade without a material of its own.

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/aabb.h"

namespace platform {

class RenderMesh;
struct Material;

class MeshRenderer final : public Component {
    QUARROW_TYPE(MeshRenderer, Component)
public:
    MeshRenderer();
    ~MeshRenderer() override;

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
