#pragma once
// Material: how a mesh's surface looks: colour, vertex colours, lighting, flat or smooth shading, fog,
// blending and an optional texture.
//
// Shared by many renderers through std::shared_ptr; change its fields freely between frames. Colours
// are sRGB-encoded 0..1 values as authored; lighting is worked out in linear light.
//
// Authored materials (a renderer's "material" in a prefab) are written as an object of the fields below,
// { "color": "#FFFFFF", "lit": false, "blend": "Transparent" }, and are shared: every renderer whose
// description is the same gets the same Material (Material::Shared), so that the renderer can batch and
// instance them. Change a shared one only to change all of them; give one renderer a material of its own
// (Material::Create) or use the renderer's colour to change one alone.

#include <cstdint>
#include <memory>

#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace platform {

class Texture;

enum class BlendMode : int {
    Opaque = 0,
    // Alpha blending (fades, glass, puffs); drawn after the opaque pass, back to front.
    Transparent = 1,
    // For premultiplied textures (the UI atlas).
    Premultiplied = 2,
    Additive = 3
};

enum class ShadingMode : int {
    // One normal per triangle, from the surface itself (the faceted look of props and scenery).
    Flat = 0,
    // The mesh's normals, interpolated (characters).
    Smooth = 1
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::BlendMode, {platform::BlendMode::Opaque, "Opaque"},
                   {platform::BlendMode::Transparent, "Transparent"},
                   {platform::BlendMode::Premultiplied, "Premultiplied"},
                   {platform::BlendMode::Additive, "Additive"})
QUARROW_ENUM_NAMES(platform::ShadingMode, {platform::ShadingMode::Flat, "Flat"},
                   {platform::ShadingMode::Smooth, "Smooth"})

namespace platform {

struct Material {
    Color color = Color::White();
    // Multiply by the mesh's vertex colours (the procedural models carry their colours per vertex).
    bool vertexColors = true;
    // Sun and sky light; off for sprites, effects and UI in the world.
    bool lit = true;
    ShadingMode shading = ShadingMode::Flat;
    bool fog = true;
    BlendMode blend = BlendMode::Opaque;
    // Draw both faces of each triangle (quads seen from either side).
    bool doubleSided = false;
    // Multiplied into the colour; UVs from the mesh.
    std::shared_ptr<Texture> texture;
    // Among transparent objects at the same distance, a higher value draws later (on top).
    int sortingOrder = 0;

    // Unique per material for the life of the process (draw sorting).
    uint32_t id() const { return _id.value; }

    // The authored fields (the texture is not authored).
    static void DeclareFields(Fields<Material>& f) {
        f.Add("color", &Material::color);
        f.Add("vertexColors", &Material::vertexColors);
        f.Add("lit", &Material::lit);
        f.Add("shading", &Material::shading);
        f.Add("fog", &Material::fog);
        f.Add("blend", &Material::blend);
        f.Add("doubleSided", &Material::doubleSided);
        f.Add("sortingOrder", &Material::sortingOrder);
    }
    // Same look: every field but the id equal (the texture by identity).
    bool SameLook(const Material& aOther) const;

    static std::shared_ptr<Material> Create() { return std::make_shared<Material>(); }
    // Lit, vertex-coloured, flat or smooth.
    static std::shared_ptr<Material> Lit(const Color& aColor = Color::White(),
                                         ShadingMode aShading = ShadingMode::Flat);
    static std::shared_ptr<Material> Unlit(const Color& aColor = Color::White());
    // Textured quads: unlit, blended (premultiplied when the texture says so), both sides, no fog.
    static std::shared_ptr<Material> Sprite(std::shared_ptr<Texture> aTexture,
                                            const Color& aTint = Color::White());
    // The one shared material that looks like aDescription, made on first use and kept while any
    // renderer holds it.
    static std::shared_ptr<Material> Shared(const Material& aDescription);

private:
    // A copy is a new material (it sorts and batches on its own); assigning keeps the target's id.
    struct Id {
        uint32_t value;
        Id();
        Id(const Id&) : Id() {}
        Id& operator=(const Id&) { return *this; }
    };
    Id _id;
};

// A renderer's material as authored: null for none, or an object of the material's fields read onto a
// copy of the current one (keys left out keep its values) and then shared (Material::Shared).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Name() { return "Material"; }
    static bool Read(std::shared_ptr<Material>& aValue, const Json& aJson, FieldContext& aContext);
    static void Write(const std::shared_ptr<Material>& aValue, Json& aOut, FieldContext& aContext);
};

}  // namespace platform
