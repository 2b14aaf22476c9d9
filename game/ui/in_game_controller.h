#pragma once
// InGameController: the HUD during play. It shows and hides the restart bar (subscribing the restart
// while the bar shows), sets the coin counter and the level bar, and restarts the level: the stick and
// the health bars go, the curtain comes down, the same level loads again behind it and the lobby opens.

#include "game/ui/in_game_view.h"
#include "game/ui/screen_controller.h"

namespace quarrow {

class InGameController : public ScreenController<InGameView> {
public:
    void Show() override;
    void Hide() override;

    InGameController* SetCashValue(int aValue);
    InGameController* ShowCashBar(bool aVisible);
    // The counter's target (it rolls towards a new one).
    float Cash() const;
    void SetCash(float aValue);
    // What the counter shows now.
    float DisplayedCash() const;

    InGameController* ShowProgressBar(bool aVisible);
    InGameController* SetProgress(float aValue);
    int CurrentLevel() const;
    void SetCurrentLevel(int aLevel);
    int NextLevel() const;
    void SetNextLevel(int aLevel);
    float LevelProgressValue() const;
    void SetLevelProgressValue(float aValue);
    // The level bar's numbers for a level shown as aDisplayLevel: it and the next.
    InGameController* SetLevels(int aDisplayLevel);

    InGameController* ShowRestartButton(bool aVisible);
    bool IsRestartShown() const { return _restartShown; }

    // The cash bar's place in the HUD view's space (local positions summed up to the view), plus 30 on
    // x: where the reward's coins land.
    platform::Vector3 GetCashBarPosition() const;

    // The restart (what a click on the restart bar does).
    void Restart();

protected:
    int PlaceholderDepth() const override { return 200; }

private:
    bool _restartShown = false;
    bool _restarting = false;
    platform::Subscription _restart;
};

}  // namespace quarrow
