#pragma once
// SettingsController: the settings popup opened from the lobby. The sound and vibration switches are
// stored in the progress box the moment they change (the sound switch also mutes the game's audio);
// rate-us opens the rate-us screen, which comes back here; close returns to whoever opened it.

#include <functional>
#include <string>

#include "game/shell/save_box.h"
#include "game/ui/screen_controller.h"
#include "game/ui/settings_view.h"
#include "platform/core/event.h"

namespace quarrow {

class BuildVersion;

class SettingsController : public ScreenController<SettingsView> {
public:
    void Show() override;
    void Hide() override;
    // The one-shot callback run 0.25 s after closing.
    SettingsController* OnNext(std::function<void()> aCallback);

    // "Ver <version> (build <value>)", or "(build ?)" without the build-version asset.
    static std::string VersionLine();
    static std::string VersionLine(const BuildVersion* aBuild);
    // Mutes or unmutes the game's audio as the stored sound switch says.
    static void ApplySound(bool aEnabled);

    void ToggleSounds();
    void ToggleVibro();
    void RateUs();
    void Close();

    const SaveBox& Box() const { return _saveBox; }

protected:
    void Setup() override;
    int PlaceholderDepth() const override { return 500; }

private:
    void Unsubscribe();

    SaveBox _saveBox;
    platform::Callback<> _nextCallback;
    bool _isHasHandlers = false;
    platform::Subscription _close, _rate, _sounds, _vibro;
};

}  // namespace quarrow
