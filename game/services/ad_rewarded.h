#pragma once
// AdRewarded: the rewarded video the player chooses to watch for a reward.

#include <functional>
#include <string>
#include <string_view>

#include "game/services/ad_channel.h"
#include "game/services/reward_place.h"

namespace quarrow {

class AdRewarded final : public AdChannel {
public:
    static constexpr const char* kSender = "[AdRewarded]";
    using Handler = std::function<void()>;

    // Logs and asks for the first ad at once.
    explicit AdRewarded(AdWrapper* aWrapper);

    // A loaded ad. Never true without an ad network.
    bool IsReady() const { return IsLoaded(); }
    // Whether the ad being shown (or shown last) earned its reward.
    bool IsGotReward() const { return _isRewardedSuccess; }
    const std::string& PlaceName() const { return _placeName; }

    AdRewarded& Request(bool aForce);
    // Clears the reward flag, then shows.
    AdRewarded& Show(std::string_view aPlaceName);
    AdRewarded& Show() { return Show("Unnamed"); }
    AdRewarded& Show(RewardPlace aPlace);

    // Each replaces the one stored callback of its kind; callbacks stay until replaced or cleared.
    AdRewarded& OnReady(Handler aCallback);
    AdRewarded& OnOpened(Handler aCallback);
    AdRewarded& OnClosed(Handler aCallback);
    AdRewarded& OnSuccess(Handler aCallback);
    AdRewarded& OnFailure(Handler aCallback);
    AdRewarded& OnClick(Handler aCallback);
    AdRewarded& ClearCallbacks();

    // Reports of the ad network.
    void LoadedHandler();
    void LoadFailedHandler(int aCode);
    void DisplayedHandler();
    // Tracked; the failure callback runs.
    void DisplayFailedHandler(int aCode);
    void ClickedHandler();
    void RewardReceivedHandler();
    // The success callback when the reward was earned, else the failure callback; then the closed one.
    void HiddenHandler();

protected:
    void Reload() override { Request(false); }
    void BeforeReload() override;

private:
    Handler _readyCallback;
    Handler _openedCallback;
    Handler _closedCallback;
    Handler _successCallback;
    Handler _clickCallback;
    Handler _failureCallback;
    bool _isRewardedSuccess = false;
    std::string _placeName;
};

}  // namespace quarrow
