#include "platform/render/material.h"

#include <algorithm>
#include <vector>

#include "platform/render/texture.h"

namespace platform {
namespace {
uint32_t gNextMaterialId = 1;

// The shared materials handed out so far; an entry whose material every renderer let go is reused.
std::vector<std::weak_ptr<Material>>& SharedMaterials() {
    static std::vector<std::weak_ptr<Material>> materials;
    return materials;
}
}  // namespace

Material::Id::Id() : value(gNextMaterialId++) {}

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

bool Material::SameLook(const Material& aOther) const {
    return color == aOther.color && vertexColors == aOther.vertexColors && lit == aOther.lit &&
           shading == aOther.shading && fog == aOther.fog && blend == aOther.blend &&
           doubleSided == aOther.doubleSided && texture == aOther.texture &&
           sortingOrder == aOther.sortingOrder;
}

std::shared_ptr<Material> Material::Shared(const Material& aDescription) {
    auto& materials = SharedMaterials();
    std::weak_ptr<Material>* freeSlot = nullptr;
    for (std::weak_ptr<Material>& slot : materials) {
        // Compared as they are now: a shared material changed by code no longer stands for its old look.
        if (std::shared_ptr<Material> m = slot.lock()) {
            if (m->SameLook(aDescription)) return m;
        } else if (!freeSlot) {
            freeSlot = &slot;
        }
    }
    auto made = std::make_shared<Material>(aDescription);
    if (freeSlot) {
        *freeSlot = made;
    } else {
        materials.push_back(made);
    }
    return made;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& aValue, const Json& aJson,
                                                 FieldContext& aContext) {
    if (json_io::IsNull(aJson)) {
        aValue.reset();
        return true;
    }
    if (!json_io::IsObject(aJson)) {
        aContext.Error(
            "expected null or an object of material fields (color, vertexColors, lit, shading, fog, "
            "blend, doubleSided, sortingOrder), got " +
            json_io::Describe(aJson));
        return false;
    }
    // One description reused for every read, so that reading makes no material (and uses no id) unless
    // the look is new.
    static Material scratch;
    static const Material kDefault;
    scratch = aValue ? *aValue : kDefault;
    const bool ok = ReadFieldSet(FieldsOf<Material>(), &scratch, aJson, aContext);
    if (!aValue || !aValue->SameLook(scratch)) aValue = Material::Shared(scratch);
    // The description must not keep a texture alive.
    scratch.texture.reset();
    return ok;
}

void FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& aValue, Json& aOut,
                                                  FieldContext& aContext) {
    if (!aValue) {
        json_io::SetNull(aOut);
        return;
    }
    WriteFieldSet(FieldsOf<Material>(), aValue.get(), aOut, aContext);
}

}  // namespace platform
