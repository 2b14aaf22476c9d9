#include "platform/render/material.h"

#include "platform/render/texture.h"

namespace platform {
namespace {
uint32_t gNextMaterialId = 1;
}

Material::Material() : _id(gNextMaterialId++) {}

// A copy is a new material: it sorts and batches on its own.
Material::Material(const Material& aOther)
    : color(aOther.color),
      vertexColors(aOther.vertexColors),
      lit(aOther.lit),
      shading(aOther.shading),
      fog(aOther.fog),
      blend(aOther.blend),
      doubleSided(aOther.doubleSided),
      texture(aOther.texture),
      sortingOrder(aOther.sortingOrder),
      _id(gNextMaterialId++) {}

Material& Material::operator=(const Material& aOther) {
    const uint32_t id = _id;
    color = aOther.color;
    vertexColors = aOther.vertexColors;
    lit = aOther.lit;
    shading = aOther.shading;
    fog = aOther.fog;
    blend = aOther.blend;
    doubleSided = aOther.doubleSided;
    texture = aOther.texture;
    sortingOrder = aOther.sortingOrder;
    _id = id;
    return *this;
}

std::shared_ptr<Material> Material::Lit(const Color& aColor, ShadingMode aShading) {
    auto m = Create();
    m->color = aColor;
    m->shading = aShading;
    return m;
}

std::shared_ptr<Material> Material::Unlit(const Color& aColor) {
    auto m = Create();
    m->color = aColor;
    m->lit = false;
    return m;
}

std::shared_ptr<Material> Material::Sprite(std::shared_ptr<Texture> aTexture, const Color& aTint) {
    auto m = Create();
    m->color = aTint;
    m->lit = false;
    m->fog = false;
    m->doubleSided = true;
    m->blend =
        aTexture && aTexture->settings().premultiplied ? BlendMode::Premultiplied : BlendMode::Transparent;
    m->texture = std::move(aTexture);
    return m;
}

}  // namespace platform
