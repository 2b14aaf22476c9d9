/*
 * Drives pads and their filters once per Execute, input pads first and then output pads. For each
 * one the selection is settled before the filter is compared with the pad's output state. The node
 * lists are borrowed from the engine between AddedToEngine and RemovedFromEngine, and outside that
 * span Execute does nothing.
 */
#include "game/items/interactive_input_system.h"

#include "framework/core/mox_engine.h"

namespace quarrow {

using moxwork::core::MoxEngine;

void InteractiveInputSystem::AddedToEngine() {
    _inputs = MoxEngine::GetNodes<InputNode>();
    _outputs = MoxEngine::GetNodes<OutputNode>();
}

void InteractiveInputSystem::RemovedFromEngine() {
    _inputs = nullptr;
    _outputs = nullptr;
}

void InteractiveInputSystem::Execute() {
    if (_inputs) {
        // Counting down means that a node dropping out at the current index does not make the loop
        // skip another.
        for (int i = _inputs->Count() - 1; i >= 0; --i) {
            InputNode* node = (*_inputs)[i];
            InteractiveInput* pad = node->input;
            InputFilter* filter = node->filter;
            if (pad->IsInside()) {
                Inventory* visitor = pad->OtherInventory();
                // Stock is checked only to select the pad. Running out later does not deselect it;
                // leaving does.
                if (!pad->IsSelected() && visitor && visitor->Contains(filter->GetPresetFirst()))
                    pad->SetSelected(true);
            } else {
                pad->SetSelected(false);
            }
            // The filter can end a transfer by itself while the pad still outputs, and this test
            // then starts it again.
            if (pad->IsOutput() && !filter->IsOutput()) {
                filter->TurnOn(pad->OtherInventory());
            } else if (!pad->IsOutput() && filter->IsOutput()) {
                filter->TurnOff();
            }
        }
    }
    if (_outputs) {
        for (int i = _outputs->Count() - 1; i >= 0; --i) {
            OutputNode* node = (*_outputs)[i];
            InteractiveInput* pad = node->input;
            OutputFilter* filter = node->filter;
            if (pad->IsInside()) {
                // On an output pad the goods come from the zone, so its stock is tested instead of
                // the visitor's.
                Inventory* zone = filter->outputInventory.Get();
                if (!pad->IsSelected() && zone && zone->Contains(filter->GetPresetFirst()))
                    pad->SetSelected(true);
            } else {
                pad->SetSelected(false);
            }
            if (pad->IsOutput() && !filter->IsOutput()) {
                filter->TurnOn(pad->OtherInventory());
            } else if (!pad->IsOutput() && filter->IsOutput()) {
                filter->TurnOff();
            }
        }
    }
}

}  // namespace quarrow
