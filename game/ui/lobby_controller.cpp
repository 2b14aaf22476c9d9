/*
 * Moves the game from a loaded level into play or into the settings screen. Show subscribes to the
 * view, reloads the save and arms the stick; a touch then reaches StartGame, which brings up the
 * HUD and health bars and hides the lobby. The _waitingForTouch flag ties these together, as
 * StartGame does nothing unless Show has set it.
 */
#include "game/ui/lobby_controller.h"

#include "game/ui/health_bar_controller.h"
#include "game/ui/i_touch_stick.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/level_flow.h"
#include "game/ui/screens.h"
#include "game/ui/settings_controller.h"

namespace quarrow {

void LobbyController::Setup() {
    _saveBox = SaveBoxLoader::Load();
}

void LobbyController::Show() {
    LevelFlow::ChangeDone();
    LobbyView* view = View();
    // Show may run again without a Hide, and a second subscription would handle one settings click
    // twice.
    if (!_isHasHandlers && view) {
        _isHasHandlers = true;
        _settings = view->EventSettings.Subscribe([this] { SettingsHandler(); });
    }
    // Read on every show because LevelFlow::Advance may have written a new level since the last
    // one.
    SaveBoxLoader::Load(_saveBox);
    if (view) view->SetCurrentLevel(_saveBox.displayLevelIndex);
    _waitingForTouch = true;
    if (ITouchStick* stick = FindScreen<ITouchStick>()) {
        stick->SetEnable(true)->OnTouch([this] { StartGame(); });
    }
    if (view) view->Show();
}

void LobbyController::Hide() {
    if (_isHasHandlers && View()) View()->EventSettings.Unsubscribe(_settings);
    _isHasHandlers = false;
    _waitingForTouch = false;
    if (View()) View()->Hide();
}

void LobbyController::StartGame() {
    // The handler stays on the stick during play, so later touches arrive here too and must not
    // start the level again.
    if (!_waitingForTouch) return;
    _waitingForTouch = false;
    if (ITouchStick* stick = FindScreen<ITouchStick>()) stick->SetVisible(true);
    if (InGameController* hud = FindScreen<InGameController>()) {
        hud->SetLevels(_saveBox.displayLevelIndex);
        hud->Show();
        hud->ShowRestartButton(true);
    }
    if (HealthBarController* bars = FindScreen<HealthBarController>()) bars->Show();
    Hide();
}

void LobbyController::SettingsHandler() {
    Hide();
    // Unlike the start of play, this disarms the stick, so a touch cannot start the level behind
    // the settings. Show arms it again on return.
    if (ITouchStick* stick = FindScreen<ITouchStick>()) stick->SetEnable(false)->OnTouch(nullptr);
    if (SettingsController* settings = FindScreen<SettingsController>()) {
        settings->OnNext([this] { Show(); })->Show();
    }
}

}  // namespace quarrow
