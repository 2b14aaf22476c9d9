#pragma once
// BuildPlace: a pad on the floor that the player pays for with carried things (as a rule cash). Its
// InputFilter names the price (the first item's preset and limit) and pays into the pad's own Inventory;
// BuildSystem selects it, switches the payment and completes it once the paid quantity reaches the
// price: the pad hides, runs its ActionList (which reveals what it built and the next pads) and leaves
// the engine. A completed pad no longer reacts to anything, action calls included.
//
// The look and touch cycle are PadBehaviour's; the label shows the amount still to pay.

#include "game/items/pad_behaviour.h"
#include "platform/ui/label.h"

namespace quarrow {

class InputFilter;

class BuildPlace : public PadBehaviour {
    QUARROW_TYPE(BuildPlace, PadBehaviour)
public:
    static constexpr const char* kSender = "[BuildPlace]";

    platform::Ref<platform::Label> lblValue;

    static void DeclareFields(platform::Fields<BuildPlace>& f) { f.Add("lblValue", &BuildPlace::lblValue); }

    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override;

    // The amount still to pay; setting it writes the label.
    int Quantity() const { return _quantity; }
    void SetQuantity(int aQuantity);
    // The inventory of whoever stands in the zone (the payer), or null.
    Inventory* BuilderInventory() const { return OtherInventory(); }

    bool IsCompleted() const { return _completed; }
    // Hides the pad for good (BuildSystem calls it when the price is paid).
    void MarkCompleted();

protected:
    std::string_view Sender() const override { return kSender; }

private:
    int _quantity = 0;
    bool _completed = false;
};

}  // namespace quarrow
