#pragma once
// ResourceAmount: a quantity of one thing preset, as recipes and results list them.

#include "game/items/thing_preset.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace quarrow {

struct ResourceAmount {
    platform::Ref<ThingPreset> preset;
    int quantity = 0;
    static void DeclareFields(platform::Fields<ResourceAmount>& f) {
        f.Add("preset", &ResourceAmount::preset);
        f.Add("quantity", &ResourceAmount::quantity);
    }
};

}  // namespace quarrow
