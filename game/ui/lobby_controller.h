#pragma once
// LobbyController: the screen shown over a freshly loaded level. Showing it reads the saved progress
// for the level number and arms the touch stick: its first touch starts play (the stick shows, the HUD
// and its restart bar come up, the lobby goes) and steers from then on. The settings button opens the
// settings screen, which brings the lobby back when it closes.

#include "game/shell/save_box.h"
#include "game/ui/lobby_view.h"
#include "game/ui/screen_controller.h"

namespace quarrow {

class LobbyController : public ScreenController<LobbyView> {
public:
    void Show() override;
    void Hide() override;

    // Whether the stick's first touch is still awaited (the lobby is up and armed).
    bool IsWaitingForTouch() const { return _waitingForTouch; }
    const SaveBox& Box() const { return _saveBox; }

    // What the first touch does; public so that a stick-less run (tools) can start play the same way.
    void StartGame();

protected:
    void Setup() override;
    int PlaceholderDepth() const override { return 300; }

private:
    void SettingsHandler();

    SaveBox _saveBox;
    bool _isHasHandlers = false;
    bool _waitingForTouch = false;
    platform::Subscription _settings;
};

}  // namespace quarrow
