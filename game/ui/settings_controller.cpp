/*
 * Runs the settings popup between its view and the stored progress box. Show subscribes to the
 * view's events, reloads the box and puts its values on the switches; a toggle then flips the
 * value in that copy, updates the view and writes the box back. Hide drops the subscriptions, and
 * both leaving paths, rate-us and close, go through it before handing control on.
 */
#include "game/ui/settings_controller.h"

#include "framework/core/mox_delayed.h"
#include "game/services/build_version.h"
#include "game/ui/rate_us_controller.h"
#include "game/ui/screens.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_service.h"
#include "platform/system/app_info.h"

namespace quarrow {

void SettingsController::Setup() {
    // The stored switch holds from the first frame, before anyone opens the screen.
    ApplySound(SaveBoxLoader::Load().enableSounds);
}

void SettingsController::ApplySound(bool aEnabled) {
    // The service takes the opposite sense: enabled true means SetMuted(false).
    platform::AudioService::SetMuted(!aEnabled);
}

std::string SettingsController::VersionLine() {
    return VersionLine(platform::Resources::Load<BuildVersion>(BuildVersion::kPath));
}

std::string SettingsController::VersionLine(const BuildVersion* aBuild) {
    std::string line = "Ver ";
    line += platform::AppInfo::Version();
    // With version 1.2 and build value 57 the line reads "Ver 1.2 (build 57)".
    line += aBuild ? " (build " + aBuild->value + ")" : std::string(" (build ?)");
    return line;
}

void SettingsController::Show() {
    SettingsView* view = View();
    // The flag keeps a second Show without a Hide from subscribing twice, which would flip a
    // switch twice per click.
    if (!_isHasHandlers && view) {
        _isHasHandlers = true;
        _close = view->EventClose.Subscribe([this] { Close(); });
        _sounds = view->EventToggleSounds.Subscribe([this](SettingsToggle*) { ToggleSounds(); });
        _vibro = view->EventToggleVibro.Subscribe([this](SettingsToggle*) { ToggleVibro(); });
        _rate = view->EventRateUs.Subscribe([this] { RateUs(); });
    }
    // Reloaded on every Show, so the switches start from what is stored now, not from the last
    // visit.
    SaveBoxLoader::Load(_saveBox);
    if (view) {
        // Set without animation, since opening the popup is not a change of value.
        if (view->toggleSounds) view->toggleSounds->SetValueNow(_saveBox.enableSounds);
        if (view->toggleVibro) view->toggleVibro->SetValueNow(_saveBox.enableVibro);
        view->SetVersion(VersionLine());
        view->Show();
    }
}

void SettingsController::Unsubscribe() {
    SettingsView* view = View();
    if (!_isHasHandlers || !view) return;
    _isHasHandlers = false;
    view->EventClose.Unsubscribe(_close);
    view->EventToggleSounds.Unsubscribe(_sounds);
    view->EventToggleVibro.Unsubscribe(_vibro);
    view->EventRateUs.Unsubscribe(_rate);
}

void SettingsController::Hide() {
    Unsubscribe();
    if (View()) View()->Hide();
}

SettingsController* SettingsController::OnNext(std::function<void()> aCallback) {
    _nextCallback.Set(std::move(aCallback));
    return this;
}

void SettingsController::ToggleSounds() {
    // The view only reports the click; the new value is decided here, and the switch moves because
    // of the SetValue below.
    _saveBox.enableSounds = !_saveBox.enableSounds;
    if (View() && View()->toggleSounds) View()->toggleSounds->SetValue(_saveBox.enableSounds);
    SaveBoxLoader::Write(_saveBox);
    ApplySound(_saveBox.enableSounds);
}

void SettingsController::ToggleVibro() {
    // There is no vibration device here: the switch is kept for when there is one.
    _saveBox.enableVibro = !_saveBox.enableVibro;
    if (View() && View()->toggleVibro) View()->toggleVibro->SetValue(_saveBox.enableVibro);
    SaveBoxLoader::Write(_saveBox);
}

void SettingsController::RateUs() {
    Hide();
    if (RateUsController* rate = FindScreen<RateUsController>()) {
        // The callback is set before Show, so the way back is in place once the rate-us screen
        // opens. Without that screen, settings simply reopen.
        rate->OnNext([this] { Show(); })->Show();
    } else {
        Show();
    }
}

void SettingsController::Close() {
    Hide();
    moxwork::core::MoxDelayed::Call(0.25f, [this] { _nextCallback.Invoke(); });
}

}  // namespace quarrow
