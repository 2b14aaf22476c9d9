#pragma once
// ThingPreset: one kind of thing, a data asset whose name is its identity (saves store it).

#include "game/items/thing_kind.h"
#include "platform/assets/data_asset.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"

namespace quarrow {

class ThingPreset : public platform::DataAsset {
    QUARROW_TYPE(ThingPreset, platform::DataAsset)
public:
    // How the thing exists in the world.
    struct Playroom {
        // The small flying copy shown when a unit moves between inventories (its name is the pool name).
        platform::Template effect;
        // The physical pick-up a dropper throws (its name is the pool name).
        platform::Template template_;
        float dropForce = 0.0f;
        float randomnessForce = 0.0f;
        float dropTorque = 0.0f;
        float randomnessTorque = 0.0f;
        static void DeclareFields(platform::Fields<Playroom>& f) {
            f.Add("effect", &Playroom::effect);
            f.Add("template", &Playroom::template_);
            f.Add("dropForce", &Playroom::dropForce);
            f.Add("randomnessForce", &Playroom::randomnessForce);
            f.Add("dropTorque", &Playroom::dropTorque);
            f.Add("randomnessTorque", &Playroom::randomnessTorque);
        }
    };
    // How the thing looks on the carried stack.
    struct BackpackVisual {
        bool display = true;
        platform::Template template_;
        float height = 0.0f;
        float rotation = 0.0f;
        float rotationRandomness = 0.0f;
        static void DeclareFields(platform::Fields<BackpackVisual>& f) {
            f.Add("display", &BackpackVisual::display);
            f.Add("template", &BackpackVisual::template_);
            f.Add("height", &BackpackVisual::height);
            f.Add("rotation", &BackpackVisual::rotation);
            f.Add("rotationRandomness", &BackpackVisual::rotationRandomness);
        }
    };

    ThingKind kind = ThingKind::Trinket;
    ThingRarity rarity = ThingRarity::Common;
    ThingCategory category = ThingCategory::Misc;
    bool canStack = false;
    ThingKind randomKind = ThingKind::Random;
    Playroom playroom;
    BackpackVisual backpack;

    float RarityWeight() const { return kRarityWeights[static_cast<size_t>(rarity)]; }

    static void DeclareFields(platform::Fields<ThingPreset>& f) {
        f.Add("kind", &ThingPreset::kind);
        f.Add("rarity", &ThingPreset::rarity);
        f.Add("category", &ThingPreset::category);
        f.Add("canStack", &ThingPreset::canStack);
        f.Add("randomKind", &ThingPreset::randomKind);
        f.Add("playroom", &ThingPreset::playroom);
        f.Add("backpack", &ThingPreset::backpack);
    }
};

}  // namespace quarrow
