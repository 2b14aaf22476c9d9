/*
 * Passes HUD requests on to the view's widgets and runs the restart. Each call checks that the
 * view and the widget exist: setters then do nothing and getters return zero, while chained
 * setters still return the controller. The restart bar has more state, since its click
 * subscription lasts from showing to hiding. A click leads to Restart, which clears the play
 * controls, hides the bar and then asks LevelFlow to reload.
 */
#include "game/ui/in_game_controller.h"

#include "game/ui/health_bar_controller.h"
#include "game/ui/i_touch_stick.h"
#include "game/ui/level_flow.h"
#include "game/ui/screens.h"

namespace quarrow {

void InGameController::Show() {
    if (View()) View()->Show();
}

void InGameController::Hide() {
    if (View()) View()->Hide();
}

InGameController* InGameController::SetCashValue(int aValue) {
    if (View() && View()->cashBar) View()->cashBar->SetValue(aValue);
    return this;
}

InGameController* InGameController::ShowCashBar(bool aVisible) {
    if (View() && View()->cashBar) View()->cashBar->Show(aVisible);
    return this;
}

float InGameController::Cash() const {
    // The && binds tighter than the ?:, so the value is read only when both the view and the bar
    // exist.
    return View() && View()->cashBar ? View()->cashBar->Value() : 0.0f;
}

void InGameController::SetCash(float aValue) {
    if (View() && View()->cashBar) View()->cashBar->SetValueAnimated(aValue);
}

float InGameController::DisplayedCash() const {
    return View() && View()->cashBar ? View()->cashBar->DisplayValue() : 0.0f;
}

InGameController* InGameController::ShowProgressBar(bool aVisible) {
    if (View() && View()->levelProgress) View()->levelProgress->Show(aVisible);
    return this;
}

InGameController* InGameController::SetProgress(float aValue) {
    if (View() && View()->levelProgress) View()->levelProgress->SetProgress(aValue);
    return this;
}

int InGameController::CurrentLevel() const {
    return View() && View()->levelProgress ? View()->levelProgress->CurrentLevel() : 0;
}

void InGameController::SetCurrentLevel(int aLevel) {
    if (View() && View()->levelProgress) View()->levelProgress->SetCurrentLevel(aLevel);
}

int InGameController::NextLevel() const {
    return View() && View()->levelProgress ? View()->levelProgress->NextLevel() : 0;
}

void InGameController::SetNextLevel(int aLevel) {
    if (View() && View()->levelProgress) View()->levelProgress->SetNextLevel(aLevel);
}

float InGameController::LevelProgressValue() const {
    return View() && View()->levelProgress ? View()->levelProgress->Progress() : 0.0f;
}

void InGameController::SetLevelProgressValue(float aValue) {
    if (View() && View()->levelProgress) View()->levelProgress->SetProgressNow(aValue);
}

// A display level of 4 puts 4 and 5 on the bar.
InGameController* InGameController::SetLevels(int aDisplayLevel) {
    SetCurrentLevel(aDisplayLevel);
    SetNextLevel(aDisplayLevel + 1);
    return this;
}

InGameController* InGameController::ShowRestartButton(bool aVisible) {
    InGameView* view = View();
    ButtonsBar* bar = view ? view->buttonsBar.Get() : nullptr;
    if (aVisible) {
        // Showing the bar is what allows another restart; nothing else here clears this flag.
        _restarting = false;
        if (bar) {
            bar->Show();
            // Subscribes only when the bar was not already shown, so that repeated shows do not
            // make one click call Restart several times.
            if (!_restartShown) _restart = bar->EventRestart.Subscribe([this] { Restart(); });
        }
        _restartShown = true;
        return this;
    }
    if (bar) {
        // Pairs with the subscription made on showing, and must run before _restartShown is
        // cleared below.
        if (_restartShown) bar->EventRestart.Unsubscribe(_restart);
        if (bar->Active()) bar->Hide();
    }
    _restartShown = false;
    return this;
}

// Adds up local positions from the cash bar to the view, with no scale or rotation applied, so the
// sum fits only a chain without them. A bar at (-200, 0) under a top area at (0, 600), with the
// view at the origin, gives (-170, 600) once the 30 is added.
platform::Vector3 InGameController::GetCashBarPosition() const {
    InGameView* view = View();
    if (!view || !view->cashBar) return platform::Vector3(0.0f);
    const platform::Transform* t = view->cashBar->transform();
    platform::Vector3 p = t->localPosition() + platform::Vector3(30.0f, 0.0f, 0.0f);
    const platform::Transform* stop = view->transform();
    for (const platform::Transform* parent = t->parent(); parent; parent = parent->parent()) {
        p += parent->localPosition();
        // The test follows the addition, so the view's own local position is part of the sum.
        if (parent == stop) break;
    }
    return p;
}

void InGameController::Restart() {
    // The bar is gone at once, so a second click cannot start a second restart.
    if (_restarting) return;
    // Set before anything else is touched, and left set when the bar is hidden below; it holds
    // until the bar is next shown.
    _restarting = true;
    if (ITouchStick* stick = FindScreen<ITouchStick>()) {
        // Clearing the callback as well keeps a touch handler armed earlier from firing during the
        // reload.
        stick->SetEnable(false)->SetVisible(false)->Reset()->OnTouch(nullptr);
    }
    if (HealthBarController* bars = FindScreen<HealthBarController>()) bars->Hide();
    // Also drops the click subscription.
    ShowRestartButton(false);
    LevelFlow::Reload(0.25f);
}

}  // namespace quarrow
