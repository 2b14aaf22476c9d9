#pragma once
// BuildPlaceNode: the components of one build pad: its state, its price and payment filter, what has been
// paid so far, and what happens when it is paid.

#include "framework/core/mox_node.h"
#include "game/construction/build_place.h"
#include "game/items/action_list.h"
#include "game/items/input_filter.h"
#include "game/items/inventory.h"

namespace quarrow {

struct BuildPlaceNode : moxwork::core::MoxNode {
    BuildPlace* place = nullptr;
    InputFilter* filter = nullptr;
    Inventory* inventory = nullptr;
    ActionList* actionList = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<BuildPlaceNode>& aSlots) {
        aSlots.Add(&BuildPlaceNode::place);
        aSlots.Add(&BuildPlaceNode::filter);
        aSlots.Add(&BuildPlaceNode::inventory);
        aSlots.Add(&BuildPlaceNode::actionList);
    }

    // The price: the filter's first item.
    ThingPreset* Preset() const { return filter->GetPresetFirst(); }
    int Price() const { return filter->GetLimitFirst(); }
    // What has been paid of the price's kind.
    int Paid() const;
};

}  // namespace quarrow
