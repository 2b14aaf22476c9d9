/*
 * Links a pad to the inventory it serves when the object wakes. The action list is searched in
 * order, and the result goes to whichever filters sit on the same object; with no match the pad
 * only warns and its filters keep what they had.
 */
#include "game/items/interactive_input.h"

#include "framework/utils/a.h"
#include "game/items/action_list.h"
#include "game/items/input_filter.h"
#include "game/items/inventory.h"
#include "game/items/output_filter.h"

namespace quarrow {

using moxwork::utils::A;

void InteractiveInput::Awake() {
    if (ActionList* actions = GetComponent<ActionList>()) {
        for (const ActionItem& item : actions->list) {
            if (InteractiveBehaviour* target = item.target.Get()) {
                if (Inventory* inventory = target->GetComponent<Inventory>()) {
                    _served = inventory;
                    // The first match wins, so the order of the action list decides which
                    // inventory is served.
                    break;
                }
            }
        }
    }
    if (Inventory* served = _served.Get()) {
        if (InputFilter* input = GetComponent<InputFilter>())
            input->inputInventories = {platform::Ref<Inventory>(served)};
        if (OutputFilter* output = GetComponent<OutputFilter>()) output->SetOutputInventory(served);
    } else {
        A::Warning(gameObject()->name() + ": Can't find Inventory component in the linked objects!", kTag,
                   this);
    }
    PadBehaviour::Awake();
}

}  // namespace quarrow
