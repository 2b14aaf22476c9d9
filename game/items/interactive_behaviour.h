#pragma once
// InteractiveBehaviour: the base of everything an action list can poke (pads, build places, doors, beds,
// rooms, tutorial objects). It accepts calls while `isActive`; `isOnce` makes the first accepted call
// the last. Subclasses do their own work and then finish the call through FinishCall, which forwards it
// to every IActionReciever on the same object and applies the once rule.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"

namespace quarrow {

// What action lists call on their targets.
class IActionBehaviour {
public:
    virtual ~IActionBehaviour() = default;
    virtual bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                            std::string_view aArguments) = 0;
    virtual const std::vector<std::string>& Ports() const = 0;
    virtual bool IsSupportPorts() const = 0;
    virtual bool IsSupportArgs() const = 0;
};

// A component that hears every call its object's behaviour accepted.
class IActionReciever {
public:
    virtual ~IActionReciever() = default;
    virtual bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                            std::string_view aArguments) = 0;
};

class InteractiveBehaviour : public platform::Component, public IActionBehaviour {
    QUARROW_TYPE(InteractiveBehaviour, platform::Component)
public:
    // Accepts action calls.
    bool isActive = true;
    // The first accepted call clears isActive.
    bool isOnce = false;

    platform::Event<InteractiveBehaviour*> EventActivityChanged;

    static void DeclareFields(platform::Fields<InteractiveBehaviour>& f) {
        f.Add("isActive", &InteractiveBehaviour::isActive);
        f.Add("isOnce", &InteractiveBehaviour::isOnce);
    }

    // Refused (false) while inactive; otherwise finished as FinishCall says.
    bool CallAction(platform::GameObject* aCaller, std::string_view aPort,
                    std::string_view aArguments) override;
    const std::vector<std::string>& Ports() const override;
    bool IsSupportPorts() const override { return false; }
    bool IsSupportArgs() const override { return false; }
    // Sets isActive; raises EventActivityChanged only when the value changes.
    virtual void SetActivity(bool aValue);

protected:
    void Awake() override;
    void OnComponentFreeing(platform::Component& aOther) override;
    // The accepted call reaches the object's receivers, then isActive becomes !isOnce; returns true.
    bool FinishCall(platform::GameObject* aCaller, std::string_view aPort, std::string_view aArguments);

private:
    void CollectReceivers();
    std::vector<IActionReciever*> _receivers;
    bool _receiversCollected = false;
};

}  // namespace quarrow
