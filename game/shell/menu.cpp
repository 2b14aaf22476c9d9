#include "game/shell/menu.h"

#include <algorithm>

namespace quarrow {

Menu::Menu() : MoxScenario("Menu") {}

Menu::~Menu() = default;

void Menu::Destroy(IController* aController, moxwork::core::ISystem* aSystem) {
    Remove(aSystem);
    std::erase(_controllers, aController);
    auto it = std::find_if(_owned.begin(), _owned.end(),
                           [aController](const auto& p) { return p.get() == aController; });
    if (it == _owned.end()) return;
    // A controller may destroy itself from its own Execute: keep it alive until the pass is over.
    _retired.push_back(std::move(*it));
    _owned.erase(it);
    if (!IsLocked()) FreeRetired();
}

void Menu::FreeRetired() {
    _retired.clear();
}

void Menu::Execute() {
    MoxScenario::Execute();
    FreeRetired();
}

}  // namespace quarrow
