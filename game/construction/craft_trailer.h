#pragma once
// CraftTrailer: a train car that carries a recipe and a result. No system drives it: only its data and
// HasInResult are defined.

#include <vector>

#include "game/construction/resource_amount.h"
#include "game/construction/transport_popups.h"

namespace quarrow {

class CraftTrailer : public platform::Component {
    QUARROW_TYPE(CraftTrailer, platform::Component)
public:
    platform::Ref<Locomotive> locomotive;
    float craftDuration = 2.5f;
    std::vector<ResourceAmount> recipe;
    std::vector<ResourceAmount> result;

    static void DeclareFields(platform::Fields<CraftTrailer>& f) {
        f.Add("locomotive", &CraftTrailer::locomotive);
        f.Add("craftDuration", &CraftTrailer::craftDuration);
        f.Add("recipe", &CraftTrailer::recipe);
        f.Add("result", &CraftTrailer::result);
    }

    bool IsCrafting = false;
    double CheckTime = 0.0;
    float CraftTime = 0.0f;

    // Some entry of the result has exactly that preset.
    bool HasInResult(const ThingPreset* aPreset) const {
        for (const ResourceAmount& r : result) {
            if (r.preset.Get() == aPreset) return true;
        }
        return false;
    }
};

struct CraftTrailerNode : moxwork::core::MoxNode {
    Inventory* inventory = nullptr;
    CraftTrailer* craftTrailer = nullptr;
    CraftingPopupInfo* craftingPopup = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<CraftTrailerNode>& aSlots) {
        aSlots.Add(&CraftTrailerNode::inventory);
        aSlots.Add(&CraftTrailerNode::craftTrailer);
        aSlots.Add(&CraftTrailerNode::craftingPopup);
    }
};

}  // namespace quarrow
