#include "game/ui/lobby_controller.h"

#include "framework/core/mox_engine.h"
#include "game/character/touch_stick_controller.h"
#include "game/shell/menu.h"
#include "game/ui/in_game_controller.h"

namespace quarrow {

namespace {
TouchStickController* Stick() {
    Menu* menu = moxwork::core::MoxEngine::Get<Menu>();
    return menu ? menu->GetController<TouchStickController>() : nullptr;
}
}  // namespace

void LobbyController::Show() {
    ViewlessController::Show();
    if (TouchStickController* stick = Stick()) stick->SetEnable(true)->OnTouch([this] { StartGame(); });
}

void LobbyController::Hide() {
    ViewlessController::Hide();
}

void LobbyController::StartGame() {
    if (TouchStickController* stick = Stick()) stick->SetVisible(true);
    if (Menu* menu = moxwork::core::MoxEngine::Get<Menu>()) {
        if (auto* hud = menu->GetController<InGameController>()) hud->Show();
    }
    Hide();
}

}  // namespace quarrow
