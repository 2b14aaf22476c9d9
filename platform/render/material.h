#pragma once
// Material: how a mesh's surface looks: colour, vertex colours, lighting, flat or smooth shading, fog,
// blending and an optional texture.
//
// Shared by many renderers through std::shared_ptr; change its fields freely between frames. Colours
// are sRGB-encoded 0..1 values as authored; lighting is worked out in linear light.

#include <cstdint>
#include <memory>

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
    uint32_t id() const { return _id; }

    Material();
    Material(const Material& aOther);
    Material& operator=(const Material& aOther);

    static std::shared_ptr<Material> Create() { return std::make_shared<Material>(); }
    // Lit, vertex-coloured, flat or smooth.
    static std::shared_ptr<Material> Lit(const Color& aColor = Color::White(),
                                         ShadingMode aShading = ShadingMode::Flat);
    static std::shared_ptr<Material> Unlit(const Color& aColor = Color::White());
    // Textured quads: unlit, blended (premultiplied when the texture says so), both sides, no fog.
    static std::shared_ptr<Material> Sprite(std::shared_ptr<Texture> aTexture,
                                            const Color& aTint = Color::White());

private:
    uint32_t _id;
};

}  // namespace platform
