/*
 * Serves a visitor from a queue of things and counts. PrepareQueue works out what the receiver
 * still has room for, and Transfer, driven by the elapsed time, spends the queue from the front.
 * The queue is built anew when a visitor touches the area, on TurnOn, and when the giving
 * inventory raises EventGive while nothing is being output. Without a receiver nothing is queued
 * or sent.
 */
#include "game/items/output_filter.h"

#include <algorithm>

#include "framework/utils/a.h"
#include "game/items/interactive_area.h"
#include "game/items/thing_move_animation.h"
#include "game/items/thing_move_point.h"

namespace quarrow {

using moxwork::utils::A;

OutputFilter::OutputFilter() {
    _outputList.reserve(4);
}

void OutputFilter::Awake() {
    // Skipped when SetOutputInventory ran before Awake and has already subscribed.
    if (outputInventory && !_subscribedInventory) SetOutputInventory(outputInventory.Get());
    if (useInteractiveArea && interactiveArea) {
        // The area is remembered apart from the public field, so OnFreeing unsubscribes from the
        // right one even if the field has changed since.
        _subscribedArea = interactiveArea;
        interactiveArea->EventJustTouch.Subscribe(this, &OutputFilter::AreaTouchHandler);
        interactiveArea->EventJustEndTouch.Subscribe(this, &OutputFilter::AreaEndTouchHandler);
    }
}

void OutputFilter::OnFreeing() {
    if (Inventory* inventory = _subscribedInventory.Get())
        inventory->EventGive.Unsubscribe(this, &OutputFilter::GiveHandler);
    _subscribedInventory = nullptr;
    if (InteractiveArea* area = _subscribedArea.Get()) {
        area->EventJustTouch.Unsubscribe(this, &OutputFilter::AreaTouchHandler);
        area->EventJustEndTouch.Unsubscribe(this, &OutputFilter::AreaEndTouchHandler);
    }
    _subscribedArea = nullptr;
}

void OutputFilter::SetOutputInventory(Inventory* aInventory) {
    // The old subscription goes first, so setting the same inventory again still leaves one
    // handler.
    if (Inventory* old = _subscribedInventory.Get())
        old->EventGive.Unsubscribe(this, &OutputFilter::GiveHandler);
    outputInventory = aInventory;
    _subscribedInventory = aInventory;
    if (aInventory) aInventory->EventGive.Subscribe(this, &OutputFilter::GiveHandler);
}

void OutputFilter::GiveHandler(Inventory*, Inventory::Item* aItem) {
    // A zone refilled while the visitor waits starts handing out again.
    if (_isOutput || !_receiver || !aItem || !aItem->preset) return;
    for (const ResourceItem& item : items) {
        if (item.preset && item.preset->kind == aItem->preset->kind) {
            PrepareQueue();
            return;
        }
    }
}

// An object without an inventory is ignored and does not displace the current receiver.
void OutputFilter::AreaTouchHandler(platform::GameObject* aObject) {
    if (Inventory* inventory = InteractiveArea::InventoryOf(aObject)) {
        _receiver = inventory;
        PrepareQueue();
    }
}

void OutputFilter::AreaEndTouchHandler(platform::GameObject*) {
    TurnOff();
}

void OutputFilter::TurnOn(Inventory* aReceiver) {
    if (_isOutput) return;
    _receiver = aReceiver;
    PrepareQueue();
}

// The queue is left as it is: a Transfer that still comes finds no receiver and drops it, and
// PrepareQueue clears it before refilling.
void OutputFilter::TurnOff() {
    _receiver = nullptr;
    _isOutput = false;
}

ThingPreset* OutputFilter::GetPresetFirst() const {
    return items.empty() ? nullptr : items.front().preset.Get();
}

void OutputFilter::PrepareQueue() {
    Inventory* receiver = _receiver.Get();
    if (!receiver) return;
    _outputList.clear();
    Inventory* giving = outputInventory.Get();
    if (giving) {
        for (const ResourceItem& item : items) {
            ThingPreset* preset = item.preset.Get();
            if (!preset || !giving->Contains(preset)) continue;
            // Units still flying to the receiver count as carried, so a visitor who stays on the pad never
            // ends above the limit.
            const int room = item.limit - receiver->GetQuantityBy(preset->kind) -
                             ThingMoveAnimation::CarriedTo(receiver, preset);
            // With a limit of 10, 4 carried and 3 in the air, room is 3: a stock of 8 queues 3
            // units, a stock of 2 queues 2. Zero or negative room queues nothing.
            if (room > 0)
                _outputList.push_back(
                    Queued{item.preset, std::min(giving->GetQuantityBy(preset->kind), room)});
        }
    }
    _isOutput = !_outputList.empty();
}

// The receiver is kept, so a later refill can start the flow again through GiveHandler.
void OutputFilter::EndTransfer() {
    _outputList.clear();
    _isOutput = false;
}

void OutputFilter::Transfer(float aDeltaTime) {
    _delay -= aDeltaTime;
    if (_delay > 0.0f) return;
    // The wait is set afresh, not added to, so a long frame still sends one unit at most. At 0.25
    // s and frames of 0.1 s, the next unit goes on the third call.
    _delay = giveInterval;
    if (_outputList.empty()) {
        _isOutput = false;
        return;
    }

    Queued& entry = _outputList.front();
    Inventory* giving = outputInventory.Get();
    Inventory* receiver = _receiver.Get();
    ThingPreset* preset = entry.preset.Get();
    // Take must come last: a unit may leave the giving inventory only once there is a receiver and
    // a preset to send.
    if (!giving || !receiver || !preset || !giving->Take(preset, 1)) {
        EndTransfer();
        return;
    }

    const platform::Vector3 from = ThingMovePoint::PointOf(giving->gameObject())->position();
    platform::Transform* to = ThingMovePoint::PointOf(receiver->gameObject());
    ThingMoveAnimation* flight = ThingMoveAnimation::Launch(
        preset, from, platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), to, kFlightDuration);
    if (flight) {
        // From here until delivery the unit is in neither inventory, which is why PrepareQueue
        // adds CarriedTo to what the receiver holds.
        receiver->Lock();
        flight->SetDelivery(receiver, preset, giving, true);
    } else {
        // The unit has already been taken from the giving inventory, so without a flight it must
        // be given here or it would be lost.
        receiver->Give(preset, 1, 1.0f);
        if (!_warnedNoFlight) {
            _warnedNoFlight = true;
            A::Warning("No flying copy for `" + preset->name() + "` (pool `" +
                           preset->playroom.effect.name() + "`): its units move without one.",
                       kSender, this);
        }
    }

    // The erase invalidates `entry`, so nothing after it may use that reference.
    if (--entry.count <= 0) _outputList.erase(_outputList.begin());
    if (_outputList.empty()) _isOutput = false;
}

}  // namespace quarrow
