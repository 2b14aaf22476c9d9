#pragma once
// InteractiveInput: a pad that moves things between the hero and the zone behind it (a storage, a
// workbench's stock), through an InputFilter (the hero gives) or an OutputFilter (the hero receives) on
// the same object. Created, it finds the inventory it serves: the first step of its own action list
// whose target object has an Inventory, and hands it to its filter. InteractiveInputSystem selects the
// pad and switches the filter; the pad's look and touch cycle are PadBehaviour's.

#include "game/items/pad_behaviour.h"

namespace quarrow {

class InteractiveInput : public PadBehaviour {
    QUARROW_TYPE(InteractiveInput, PadBehaviour)
public:
    static constexpr const char* kTag = "InteractiveInput";

    // The inventory the pad serves (found at creation), or null.
    Inventory* ServedInventory() const { return _served.Get(); }

protected:
    void Awake() override;
    std::string_view Sender() const override { return kTag; }

private:
    platform::Ref<Inventory> _served;
};

}  // namespace quarrow
