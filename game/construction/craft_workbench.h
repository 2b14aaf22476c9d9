#pragma once
// CraftWorkbench: a station that produces its result into its own inventory, one batch every
// craftDuration seconds, while its stock of the result is below `limit`. It consumes nothing; the player
// takes what it made through the zone filters on the same object. CraftThingsSystem drives it.
//
// The stock can pass the limit by up to one batch (a batch started below it is finished).

#include <vector>

#include "framework/core/mox_node.h"
#include "game/construction/resource_amount.h"
#include "game/items/inventory.h"
#include "platform/core/fields.h"

namespace quarrow {

class CraftWorkbench : public platform::Component {
    QUARROW_TYPE(CraftWorkbench, platform::Component)
public:
    float craftDuration = 2.5f;
    int limit = 6;
    std::vector<ResourceAmount> result;

    // Run-time.
    bool IsCrafting = false;
    // Game time of the last stock check.
    double CheckTime = 0.0;
    // Seconds spent on the current batch.
    float CraftTime = 0.0f;

    static void DeclareFields(platform::Fields<CraftWorkbench>& f) {
        f.Add("craftDuration", &CraftWorkbench::craftDuration);
        f.Add("limit", &CraftWorkbench::limit);
        f.Add("result", &CraftWorkbench::result);
    }

    // The thing whose stock decides whether to craft: the last entry of the result, or null.
    ThingPreset* Product() const { return result.empty() ? nullptr : result.back().preset.Get(); }
};

struct CraftWorkbenchNode : moxwork::core::MoxNode {
    Inventory* inventory = nullptr;
    CraftWorkbench* workbench = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<CraftWorkbenchNode>& aSlots) {
        aSlots.Add(&CraftWorkbenchNode::inventory);
        aSlots.Add(&CraftWorkbenchNode::workbench);
    }
};

}  // namespace quarrow
