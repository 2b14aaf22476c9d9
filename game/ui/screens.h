#pragma once
// Screens: the controllers of the Menu scenario found by type, for the screens that call each other
// (the lobby shows the HUD, the debriefing hides it, a restart shows the lobby). Null when there is no
// Menu scenario or no such controller.

#include "framework/core/mox_engine.h"
#include "game/shell/menu.h"

namespace quarrow {

template <class T>
T* FindScreen() {
    Menu* menu = moxwork::core::MoxEngine::Get<Menu>();
    return menu ? menu->GetController<T>() : nullptr;
}

}  // namespace quarrow
