/*
 * Hands accepted calls on to the receivers found on the same object, in component order. The list
 * is built once, on waking or at the first finished call, and freed components are struck from it.
 */
#include "game/items/interactive_behaviour.h"

namespace quarrow {

void InteractiveBehaviour::Awake() {
    CollectReceivers();
}

void InteractiveBehaviour::CollectReceivers() {
    _receivers.clear();
    if (platform::GameObject* go = gameObject()) {
        for (int i = 0; i < go->ComponentCount(); ++i) {
            if (auto* r = dynamic_cast<IActionReciever*>(go->GetComponentAt(i))) _receivers.push_back(r);
        }
    }
    _receiversCollected = true;
}

void InteractiveBehaviour::OnComponentFreeing(platform::Component& aOther) {
    // The list holds raw pointers, so a component must leave it before it is gone. One that is no
    // receiver casts to null, which matches no entry.
    std::erase(_receivers, dynamic_cast<IActionReciever*>(&aOther));
}

bool InteractiveBehaviour::CallAction(platform::GameObject* aCaller, std::string_view aPort,
                                      std::string_view aArguments) {
    if (!isActive) return false;
    return FinishCall(aCaller, aPort, aArguments);
}

bool InteractiveBehaviour::FinishCall(platform::GameObject* aCaller, std::string_view aPort,
                                      std::string_view aArguments) {
    // A behaviour called before its object woke (set up in code) still finds its receivers.
    if (!_receiversCollected) CollectReceivers();
    for (IActionReciever* r : _receivers)
        r->CallAction(aCaller, aPort, aArguments);
    // Written straight to the field, so EventActivityChanged is not raised here as it is in
    // SetActivity.
    isActive = !isOnce;
    return true;
}

const std::vector<std::string>& InteractiveBehaviour::Ports() const {
    static const std::vector<std::string> none;
    return none;
}

void InteractiveBehaviour::SetActivity(bool aValue) {
    if (isActive == aValue) return;
    isActive = aValue;
    EventActivityChanged.Raise(this);
}

}  // namespace quarrow
