#pragma once
// OutputFilter: hands things from its giving inventory (a workbench's stock, a pile) to a visitor, one
// unit every giveInterval. Each authored item names a thing and the most of that kind the visitor may
// carry away (units still in the air count as carried). The receiver is locked while a unit flies to it
// and gets the unit when the copy lands.
//
// While idle with a visitor present, a refill of the giving inventory with a listed thing starts the
// flow again. A take that fails gives nothing and ends the transfer.

#include <vector>

#include "game/items/interactive_area.h"
#include "game/items/inventory.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace quarrow {

class OutputFilter : public platform::Component {
    QUARROW_TYPE(OutputFilter, platform::Component)
public:
    static constexpr const char* kSender = "[OutputFilter]";
    static constexpr float kFlightDuration = 0.75f;

    struct ResourceItem {
        platform::Ref<ThingPreset> preset;
        int limit = 0;
        static void DeclareFields(platform::Fields<ResourceItem>& f) {
            f.Add("preset", &ResourceItem::preset);
            f.Add("limit", &ResourceItem::limit);
        }
    };
    struct Queued {
        platform::Ref<ThingPreset> preset;
        int count = 0;
    };

    float giveInterval = 0.25f;
    bool useInteractiveArea = false;
    platform::Ref<InteractiveArea> interactiveArea;
    platform::Ref<Inventory> outputInventory;
    std::vector<ResourceItem> items;

    static void DeclareFields(platform::Fields<OutputFilter>& f) {
        f.Add("giveInterval", &OutputFilter::giveInterval);
        f.Add("useInteractiveArea", &OutputFilter::useInteractiveArea);
        f.Add("interactiveArea", &OutputFilter::interactiveArea);
        f.Add("outputInventory", &OutputFilter::outputInventory);
        f.Add("items", &OutputFilter::items);
    }

    OutputFilter();

    // Starts giving to aReceiver (ignored while already outputting).
    void TurnOn(Inventory* aReceiver);
    void TurnOff();
    ThingPreset* GetPresetFirst() const;
    // Moves the refill subscription to aInventory and gives from it from now on.
    void SetOutputInventory(Inventory* aInventory);

    void Transfer(float aDeltaTime);

    bool IsOutput() const { return _isOutput; }
    Inventory* InputInventory() const { return _receiver.Get(); }
    const std::vector<Queued>& OutputList() const { return _outputList; }
    float Delay() const { return _delay; }

protected:
    void Awake() override;
    void OnFreeing() override;

private:
    void PrepareQueue();
    void EndTransfer();
    void GiveHandler(Inventory* aInventory, Inventory::Item* aItem);
    void AreaTouchHandler(platform::GameObject* aObject);
    void AreaEndTouchHandler(platform::GameObject* aObject);

    std::vector<Queued> _outputList;
    platform::Ref<Inventory> _receiver;
    platform::Ref<Inventory> _subscribedInventory;
    platform::Ref<InteractiveArea> _subscribedArea;
    float _delay = 0.0f;
    bool _isOutput = false;
    bool _warnedNoFlight = false;
};

}  // namespace quarrow
