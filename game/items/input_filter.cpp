/*
 * Moves things from a giver's inventory into the filter's receiving inventories, one unit per
 * takeInterval. A touch on the area, or a direct TurnOn, sets the giver and builds a queue of
 * preset, receiver and count; Transfer then works that queue from the front. _isOutput marks a
 * queue in progress and drops when it ends or TurnOff is called. Units reach the receiver either
 * at once or with a flying copy, as giveItemAfterAnimation decides.
 */
#include "game/items/input_filter.h"

#include <algorithm>

#include "framework/utils/a.h"
#include "game/items/interactive_area.h"
#include "game/items/thing_move_animation.h"
#include "game/items/thing_move_point.h"

namespace quarrow {

using moxwork::utils::A;

InputFilter::InputFilter() {
    _outputList.reserve(4);
}

void InputFilter::Awake() {
    if (useInteractiveArea && interactiveArea) {
        // Remembers the area actually subscribed to, so OnFreeing unsubscribes from that one even
        // if interactiveArea is changed meanwhile.
        _subscribedArea = interactiveArea;
        interactiveArea->EventJustTouch.Subscribe(this, &InputFilter::AreaTouchHandler);
        interactiveArea->EventJustEndTouch.Subscribe(this, &InputFilter::AreaEndTouchHandler);
    }
}

void InputFilter::OnFreeing() {
    if (InteractiveArea* area = _subscribedArea.Get()) {
        area->EventJustTouch.Unsubscribe(this, &InputFilter::AreaTouchHandler);
        area->EventJustEndTouch.Unsubscribe(this, &InputFilter::AreaEndTouchHandler);
    }
    _subscribedArea = nullptr;
}

void InputFilter::AreaTouchHandler(platform::GameObject* aObject) {
    if (Inventory* inventory = InteractiveArea::InventoryOf(aObject)) TurnOn(inventory);
}

void InputFilter::AreaEndTouchHandler(platform::GameObject*) {
    TurnOff();
}

void InputFilter::TurnOn(Inventory* aGiver) {
    // A second giver is ignored while a queue is running, so the first one's transfer is not
    // replaced halfway.
    if (_isOutput) return;
    _giver = aGiver;
    PrepareQueue();
}

void InputFilter::TurnOff() {
    // The queue itself is left in place. Without a giver the next due Transfer discards it, and a
    // new TurnOn rebuilds it.
    _giver = nullptr;
    _isOutput = false;
}

ThingPreset* InputFilter::GetPresetFirst() const {
    return items.empty() ? nullptr : items.front().preset.Get();
}

int InputFilter::GetLimitFirst() const {
    return items.empty() ? 0 : items.front().limit;
}

void InputFilter::PrepareQueue() {
    _outputList.clear();
    Inventory* giver = _giver.Get();
    if (giver) {
        for (const ResourceItem& item : items) {
            ThingPreset* preset = item.preset.Get();
            // Selected by the preset itself, counted by its kind.
            if (!preset || !giver->Contains(preset)) continue;
            int available = giver->GetQuantityBy(preset->kind);
            for (const platform::Ref<Inventory>& r : inputInventories) {
                Inventory* receiver = r.Get();
                if (!receiver) continue;
                // Units already flying there count as held: a pad is never paid past its price by
                // the units in the air when the queue is rebuilt.
                const int room = item.limit - receiver->GetQuantityBy(preset->kind) -
                                 ThingMoveAnimation::CarriedTo(receiver, preset);
                if (available > 0 && room > 0) {
                    // What one receiver is promised is no longer available to the next. With limit
                    // 5 and 7 units to give, a receiver holding 1 with 1 in flight is queued 3,
                    // and an empty second one gets the remaining 4.
                    const int n = std::min(available, room);
                    _outputList.push_back(Queued{item.preset, r, n});
                    available -= n;
                }
            }
        }
    }
    _isOutput = !_outputList.empty();
}

void InputFilter::EndTransfer() {
    _outputList.clear();
    _isOutput = false;
}

void InputFilter::Transfer(float aDeltaTime) {
    // The delay runs down even while the queue is empty, so after a long enough pause the first
    // unit of a new queue leaves without waiting.
    _delay -= aDeltaTime;
    if (_delay > 0.0f || _outputList.empty()) return;
    _delay = takeInterval;

    Queued& entry = _outputList.front();
    Inventory* giver = _giver.Get();
    Inventory* receiver = entry.receiver.Get();
    ThingPreset* preset = entry.preset.Get();
    // Nothing is given that the giver did not give: the unit leaves the giver first.
    if (!giver || !receiver || !preset || !giver->Take(preset, 1)) {
        // One failed unit drops the whole queue, not just its entry; nothing more moves until
        // PrepareQueue runs again.
        EndTransfer();
        return;
    }
    // Here the receiver is credited before the flight starts, so the flying copy is only for show
    // and gets no delivery.
    if (!giveItemAfterAnimation) receiver->Give(preset, 1, 1.0f);

    platform::Vector3 from;
    platform::Quaternion rotation;
    ThingMoveAnimation::StartPointOf(*giver, from, rotation);
    platform::Transform* to = ThingMovePoint::PointOf(receiver->gameObject());
    ThingMoveAnimation* flight = ThingMoveAnimation::Launch(preset, from, rotation, to, kFlightDuration);
    if (giveItemAfterAnimation) {
        if (flight) {
            flight->SetDelivery(receiver, preset, giver, false);
        } else {
            // No copy to carry it: the unit arrives at once rather than never.
            receiver->Give(preset, 1, 1.0f);
        }
    }
    if (!flight && !_warnedNoFlight) {
        _warnedNoFlight = true;
        A::Warning("No flying copy for `" + preset->name() + "` (pool `" + preset->playroom.effect.name() +
                       "`): its units move without one.",
                   kSender, this);
    }

    // entry refers to the front element, so it must not be used after this erase.
    if (--entry.count <= 0) _outputList.erase(_outputList.begin());
    // Lets TurnOn accept a giver again.
    if (_outputList.empty()) _isOutput = false;
}

}  // namespace quarrow
