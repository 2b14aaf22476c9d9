#pragma once
// GameOverController: the level-failed screen. Restart loads the same level again with the progress
// unchanged; skip counts the level as passed (through a rewarded ad when one is ready; without an ad
// network it is granted at once) and loads the next one. Both end behind the curtain in the lobby.

#include "game/shell/save_box.h"
#include "game/ui/game_over_view.h"
#include "game/ui/screen_controller.h"

namespace quarrow {

class GameOverController : public ScreenController<GameOverView> {
public:
    void Show() override;
    void Hide() override;

    void Restart();
    void Skip();

    bool WasRewarded() const { return _wasRewarded; }
    // From the show until a button has been pressed.
    bool IsRunning() const { return _isRunning; }

protected:
    void Setup() override;
    int PlaceholderDepth() const override { return 400; }

private:
    void Unsubscribe();
    void SkipGranted();

    SaveBox _saveBox;
    bool _wasRewarded = false;
    bool _hasHandlers = false;
    bool _isRunning = false;
    platform::Subscription _restart, _skip;
};

}  // namespace quarrow
