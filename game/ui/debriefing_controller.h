#pragma once
// DebriefingController: the level-complete screen. It shows the level and a reward of 50 coins while
// the multiplier needle swings; claim multiplies the reward by the factor under the needle, no thanks
// keeps the 50. The reward then flies as coins into the HUD's counter, is added to the saved coins, and
// the next level loads behind the curtain, ending in the lobby.
//
// An interstitial may come first (from the shown level InterFromLvl on, when InterDebrief is "before"
// and one is ready); a claim goes through a rewarded ad when one is ready. Without an ad network
// neither is ever ready, so the screen opens and the claim is granted at once: nothing waits on a
// network that is not there.

#include <functional>
#include <vector>

#include "framework/core/system_interfaces.h"
#include "game/shell/save_box.h"
#include "game/ui/debriefing_view.h"
#include "game/ui/screen_controller.h"

namespace quarrow {

class DebriefingController : public ScreenController<DebriefingView>, public moxwork::core::IExecuteSystem {
public:
    static constexpr int kDefaultReward = 50;
    // Coins per flying coin.
    static constexpr int kDenomination = 10;

    void Show() override;
    void Hide() override;
    // Runs once, when the screen is next shown (the information panels stop there).
    DebriefingController* OnShow(std::function<void()> aCallback);

    // What the buttons do.
    void Claim();
    void NoThanks();

    // Coins that will be saved for this level.
    int TotalReward() const { return _totalReward; }
    bool WasRewarded() const { return _wasRewarded; }
    // From the show until the next level is asked for.
    bool IsRunning() const { return _isRunning; }
    // The round's coins are flying to the counter.
    bool IsCollecting() const { return _isCollecting; }

    void Execute() override;

protected:
    void Setup() override;
    void Teardown() override;
    int PlaceholderDepth() const override { return 400; }

private:
    void ShowInternal();
    void Unsubscribe();
    void Collect();
    void FlyCoins();
    void LoadNextLevel();

    SaveBox _saveBox;
    int _totalReward = kDefaultReward;
    bool _wasRewarded = false;
    bool _isHasHandlers = false;
    bool _isRunning = false;
    bool _isCollecting = false;
    float _shownFactor = -1.0f;
    std::vector<std::function<void()>> _showCallbacks;
    platform::Subscription _claim, _noThanks, _coinSpawn, _coinCollect;
};

}  // namespace quarrow
