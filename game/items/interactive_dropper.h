#pragma once
// InteractiveDropper: an action target that spills its inventory as pick-ups through a pooled dropper.
// "Default" throws everything (when the inventory's dropLoot allows it); "Drop" with "name:quantity"
// throws that many units of one thing, if the inventory holds them. Either way its own action list then
// runs with delays, the caller passed on. It accepts every call: there is no active or once check.

#include "game/items/interactive_behaviour.h"
#include "platform/core/ref.h"

namespace quarrow {

class Inventory;
class ThingsDB;

class InteractiveDropper : public InteractiveBehaviour {
    QUARROW_TYPE(InteractiveDropper, InteractiveBehaviour)
public:
    static constexpr const char* kSender = "[InteractiveDropper]";

    // Found when the object wakes: loaded from its resource path unless injected before.
    ThingsDB* thingsDB = nullptr;

    static void DeclareFields(platform::Fields<InteractiveDropper>& f) {
        f.Add("ThingsDB", &InteractiveDropper::thingsDB).Inject();
    }

    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override;
    const std::vector<std::string>& Ports() const override;
    bool IsSupportPorts() const override { return true; }
    bool IsSupportArgs() const override { return true; }

protected:
    void Awake() override;

private:
    // A dropper from the pool at this object's position, or null.
    class Dropper* TakeDropper() const;
    platform::Ref<Inventory> _inventory;
};

}  // namespace quarrow
