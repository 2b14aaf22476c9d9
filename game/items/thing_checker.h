#pragma once
// ThingChecker: whether an inventory holds a required set of things (a key for a door, a price).

#include <vector>

#include "game/items/inventory.h"

namespace quarrow {

class ThingChecker : public platform::Component {
    QUARROW_TYPE(ThingChecker, platform::Component)
public:
    struct ResourceItem {
        platform::Ref<ThingPreset> preset;
        int quantity = 0;
        static void DeclareFields(platform::Fields<ResourceItem>& f) {
            f.Add("preset", &ResourceItem::preset);
            f.Add("quantity", &ResourceItem::quantity);
        }
    };

    std::vector<ResourceItem> items;
    static void DeclareFields(platform::Fields<ThingChecker>& f) { f.Add("items", &ThingChecker::items); }

    // True when, for every requirement, the inventory holds at least that many of the preset's kind.
    bool HasThingIn(const Inventory& aInventory) const {
        for (const ResourceItem& r : items) {
            if (!r.preset || aInventory.GetQuantityBy(r.preset->kind) < r.quantity) return false;
        }
        return true;
    }
};

}  // namespace quarrow
