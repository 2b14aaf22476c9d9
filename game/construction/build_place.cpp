#include "game/construction/build_place.h"

#include <string>

namespace quarrow {

bool BuildPlace::CallAction(platform::GameObject* aCaller, std::string_view aPort,
                            std::string_view aArguments) {
    // A completed pad has left the level's play: a list replayed after a reload cannot wake it.
    if (_completed) return false;
    return PadBehaviour::CallAction(aCaller, aPort, aArguments);
}

void BuildPlace::SetQuantity(int aQuantity) {
    _quantity = aQuantity;
    if (platform::Label* label = lblValue.Get()) label->SetText(std::to_string(aQuantity));
}

void BuildPlace::MarkCompleted() {
    _completed = true;
    SetSelected(false);
    Show(false);
    SetActivity(false, false);
}

}  // namespace quarrow
