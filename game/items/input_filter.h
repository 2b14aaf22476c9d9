#pragma once
// InputFilter: takes things from a visitor (the hero on a storage pad, a build place, a workbench's
// input) one unit every takeInterval, into the filter's receiving inventories. Each authored item names
// a thing and the most of that kind each receiving inventory may hold. TurnOn prepares a queue from what
// the visitor holds and what the receivers lack; ResourceFilterSystem drains it.
//
// A unit leaves the visitor the moment it starts flying. It reaches the receiver at once, or when its
// flying copy lands (giveItemAfterAnimation); units in the air count as held when the queue is rebuilt,
// so a receiver is never filled past its limit by them. A take that fails gives nothing and ends the
// transfer: the queue is rebuilt from what the visitor really holds the next time the filter is turned on.

#include <string>
#include <vector>

#include "game/items/interactive_area.h"
#include "game/items/inventory.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace quarrow {

class ThingMoveAnimation;

class InputFilter : public platform::Component {
    QUARROW_TYPE(InputFilter, platform::Component)
public:
    static constexpr const char* kSender = "[InputFilter]";
    // The flight of one unit, in seconds.
    static constexpr float kFlightDuration = 0.75f;

    struct ResourceItem {
        platform::Ref<ThingPreset> preset;
        platform::Ref<Inventory> inputInventory;
        int limit = 0;
        static void DeclareFields(platform::Fields<ResourceItem>& f) {
            f.Add("preset", &ResourceItem::preset);
            f.Add("inputInventory", &ResourceItem::inputInventory);
            f.Add("limit", &ResourceItem::limit);
        }
    };
    // One entry of the queue: what moves, where to, and how many units are still to go.
    struct Queued {
        platform::Ref<ThingPreset> preset;
        platform::Ref<Inventory> receiver;
        int count = 0;
    };

    bool isActive = true;
    float takeInterval = 0.25f;
    bool useInteractiveArea = false;
    platform::Ref<InteractiveArea> interactiveArea;
    bool giveItemAfterAnimation = false;
    std::vector<platform::Ref<Inventory>> inputInventories;
    std::vector<ResourceItem> items;

    static void DeclareFields(platform::Fields<InputFilter>& f) {
        f.Add("isActive", &InputFilter::isActive);
        f.Add("takeInterval", &InputFilter::takeInterval);
        f.Add("useInteractiveArea", &InputFilter::useInteractiveArea);
        f.Add("interactiveArea", &InputFilter::interactiveArea);
        f.Add("giveItemAfterAnimation", &InputFilter::giveItemAfterAnimation);
        f.Add("inputInventories", &InputFilter::inputInventories);
        f.Add("items", &InputFilter::items);
    }

    InputFilter();

    // Starts taking from aGiver (ignored while already outputting).
    void TurnOn(Inventory* aGiver);
    // Forgets the visitor and stops.
    void TurnOff();
    ThingPreset* GetPresetFirst() const;
    int GetLimitFirst() const;

    // One frame of the transfer (ResourceFilterSystem calls it while the filter outputs).
    void Transfer(float aDeltaTime);

    bool IsOutput() const { return _isOutput; }
    Inventory* OutputInventory() const { return _giver.Get(); }
    const std::vector<Queued>& OutputList() const { return _outputList; }
    float Delay() const { return _delay; }
    void SetDelay(float aDelay) { _delay = aDelay; }

protected:
    void Awake() override;
    void OnFreeing() override;

private:
    void PrepareQueue();
    void EndTransfer();
    void AreaTouchHandler(platform::GameObject* aObject);
    void AreaEndTouchHandler(platform::GameObject* aObject);

    std::vector<Queued> _outputList;
    platform::Ref<Inventory> _giver;
    float _delay = 0.0f;
    bool _isOutput = false;
    bool _warnedNoFlight = false;
    platform::Ref<InteractiveArea> _subscribedArea;
};

}  // namespace quarrow
