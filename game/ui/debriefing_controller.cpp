/*
 * Runs the end-of-level round from the reward popup to loading the next level. ShowInternal resets
 * the round, Claim or NoThanks ends the choice, and both lead through Collect and FlyCoins to
 * LoadNextLevel, with delayed calls between the steps. _isRunning spans the whole round and
 * _isCollecting the part after the choice; together they turn away repeated clicks and callbacks.
 * _saveBox is loaded at the start of the round and credited once at its end.
 */
#include "game//ui/debriefing_controller.h"
#include "platform/core/game_object.h"

#include <cmath>
#include <cstdio>

#include "framework/core/mox_delayed.h"
#include "game/services/ad_interstitial.h"
#include "game/services/ad_rewarded.h"
#include "game/services/ad_wrapper.h"
#include "game/services/config_id.h"
#include "game/services/inter_place.h"
#include "game/services/remote_config.h"
#include "game/services/reward_place.h"
#include "game/services/stats_wrapper.h"
#include "game/services/track_id.h"
#include "game/ui/flying_coins_controller.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/level_flow.h"
#include "game/ui/screens.h"
#include "game/ui/ui_sound.h"

namespace quarrow {

using moxwork::core::MoxDelayed;

namespace {
// "100" for 100, "12.5" for 12.5: the number as a person writes it.
std::string PlainNumber(float aValue) {
    char text[32];
    // The tolerance absorbs float error: 99.99999 prints as "100", not as a fraction.
    if (std::fabs(aValue - std::round(aValue)) < 1e-4f) {
        std::snprintf(text, sizeof(text), "%ld", std::lround(aValue));
    } else {
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(aValue));
    }
    return text;
}
}  // namespace

void DebriefingController::Setup() {
    if (FlyingCoinsController* coins = FindScreen<FlyingCoinsController>()) {
        // When the coins appear, the popup's reward counts down to 0 as if it were emptied.
        // Flights outside this round's collecting are ignored.
        _coinSpawn = coins->EventCoinSpawn.Subscribe([this] {
            if (_isCollecting && View()) View()->SetRewardValue(0);
        });
        _coinCollect = coins->EventCoinCollect.Subscribe([this] {
            if (!_isCollecting) return;
            UiSound::Play(UiSound::kCoin);
            if (InGameController* hud = FindScreen<InGameController>()) {
                // Each landed coin moves the HUD's number by 10. This is display only; the save is
                // credited in LoadNextLevel.
                hud->SetCash(hud->Cash() + static_cast<float>(kDenomination));
            }
        });
    }
}

void DebriefingController::Teardown() {
    if (FlyingCoinsController* coins = FindScreen<FlyingCoinsController>()) {
        coins->EventCoinSpawn.Unsubscribe(_coinSpawn);
        coins->EventCoinCollect.Unsubscribe(_coinCollect);
    }
}

DebriefingController* DebriefingController::OnShow(std::function<void()> aCallback) {
    if (aCallback) _showCallbacks.push_back(std::move(aCallback));
    return this;
}

void DebriefingController::Show() {
    const SaveBox box = SaveBoxLoader::Load();
    // Current() is tested first, so the ad calls are not reached without a network. Every
    // condition must hold, or the popup opens directly.
    const bool interstitialFirst =
        AdWrapper::Current() &&
        box.displayLevelIndex >= RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl) &&
        RemoteConfig::GetConfig(ConfigId::InterDebrief) == "before" && AdWrapper::Interstitial().IsReady();
    if (interstitialFirst) {
        AdWrapper::Interstitial()
            .ClearCallbacks()
            .OnClosed([this] { ShowInternal(); })
            .Show(InterPlace::LevelBetween);
    } else {
        ShowInternal();
    }
    // The list is swapped out before it runs, so a callback that registers another one adds it for
    // the next show and does not disturb this loop. The callbacks run from here, not from the ad's
    // closed handler.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(_showCallbacks);
    for (const auto& callback : callbacks)
        callback();
}

void DebriefingController::ShowInternal() {
    DebriefingView* view = View();
    // The flag keeps a second show from subscribing twice, which would raise each click twice.
    // Unsubscribe clears it, so the next round subscribes again.
    if (!_isHasHandlers && view) {
        _isHasHandlers = true;
        _claim = view->EventClaim.Subscribe([this] { Claim(); });
        _noThanks = view->EventNoThanks.Subscribe([this] { NoThanks(); });
    }
    _isRunning = true;
    _isCollecting = false;
    _totalReward = kDefaultReward;
    _wasRewarded = false;
    SaveBoxLoader::Load(_saveBox);
    StatsWrapper::Track(TrackId::LevelCompleted, "level", _saveBox.displayLevelIndex);
    UiSound::Play(UiSound::kLevelComplete);
    if (!view) return;
    view->SetRewardValue(kDefaultReward);
    view->SetLevelValue(_saveBox.displayLevelIndex);
    if (view->btnNoThanks) {
        view->btnNoThanks->SetAlpha(0.0f);
        view->btnNoThanks->SetActive(false);
    }
    if (view->roller) {
        view->roller->Reset();
        view->roller->Animate(true);
        // Forgets the last caption, so the next Execute writes one for the new round.
        _shownFactor = -1.0f;
    }
    view->Show();
    // The quiet way out comes a moment later, so the claim is seen first.
    platform::Ref<DebriefingView> ref = view;
    MoxDelayed::Call(2.0f, [this, ref] {
        // A choice made within the two seconds clears _isHasHandlers through Unsubscribe, so the
        // button does not come back after the player has already decided.
        if (ref && _isHasHandlers && !_isCollecting) ref->ShowNoThanksButton(true);
    });
}

void DebriefingController::Unsubscribe() {
    DebriefingView* view = View();
    if (!_isHasHandlers || !view) return;
    _isHasHandlers = false;
    view->EventClaim.Unsubscribe(_claim);
    view->EventNoThanks.Unsubscribe(_noThanks);
    view->Unsubscribe();
}

void DebriefingController::Hide() {
    Unsubscribe();
    if (View()) View()->Hide();
}

void DebriefingController::Claim() {
    if (!_isRunning || _isCollecting) return;
    // The handlers go before any ad opens. _isCollecting is still false while the ad runs, so it
    // alone would not stop a second click.
    Unsubscribe();
    DebriefingView* view = View();
    if (view) {
        view->ShowClaimButton(false);
        view->ShowNoThanksButton(false);
        // The needle must stop here, because Collect reads the factor under it later, possibly
        // after an ad.
        if (view->roller) view->roller->Animate(false);
    }
    const bool viaAd = AdWrapper::Current() && AdWrapper::Rewarded().IsReady();
    if (!viaAd) {
        _wasRewarded = true;
        Collect();
        return;
    }
    // The reward is granted only when the ad says so; a failed or skipped ad keeps the 50.
    AdWrapper::Rewarded()
        .ClearCallbacks()
        .OnSuccess([this] {
            _wasRewarded = true;
            Collect();
        })
        .OnFailure([this] { Collect(); })
        .Show(RewardPlace::DebriefingCoins);
}

void DebriefingController::NoThanks() {
    if (!_isRunning || _isCollecting) return;
    Unsubscribe();
    DebriefingView* view = View();
    if (view) {
        view->ShowClaimButton(false);
        view->ShowNoThanksButton(false);
        if (view->roller) view->roller->Animate(false);
    }
    Collect();
}

void DebriefingController::Collect() {
    // Success and failure of an ad both end here; whichever comes second finds the flag set and
    // does nothing.
    if (_isCollecting) return;
    _isCollecting = true;
    _totalReward = kDefaultReward;
    float wait = 0.25f;
    DebriefingView* view = View();
    if (_wasRewarded) {
        // A factor of 2.5 makes 2.5 * 50 = 125. Without a roller the factor is 1 and the reward
        // stays 50.
        const float factor = view && view->roller ? view->roller->GetFactor() : 1.0f;
        _totalReward = RoundToEven(factor * static_cast<float>(kDefaultReward));
        if (_totalReward < 0) _totalReward = 0;
        if (view) view->SetRewardValue(_totalReward);
        // The longer wait leaves the label time to count up to the multiplied reward before the
        // coins leave.
        wait = 2.0f;
    }
    MoxDelayed::Call(wait, [this] { FlyCoins(); });
}

void DebriefingController::FlyCoins() {
    InGameController* hud = FindScreen<InGameController>();
    // The HUD starts from the total before the reward, and the landing coins then add to it.
    if (hud) hud->SetCashValue(_saveBox.coins)->ShowCashBar(true);
    DebriefingView* view = View();
    // Read before SpawnCoins, since the spawn handler sets the view's reward to 0. The value is
    // the count's target, so an unfinished count does not matter.
    const int reward = view ? view->RewardValue() : _totalReward;
    // Whole coins only: 125 flies 12 coins, while LoadNextLevel adds the full _totalReward.
    const int count = reward / kDenomination;
    const platform::Vector3 from = view ? view->GetCoinsIconPosition() : platform::Vector3(0.0f);
    const platform::Vector3 to = hud ? hud->GetCashBarPosition() : platform::Vector3(0.0f);
    auto landed = [this] { MoxDelayed::Call(0.5f, [this] { LoadNextLevel(); }); };
    if (FlyingCoinsController* coins = FindScreen<FlyingCoinsController>()) {
        // A reward under one coin's worth flies nothing and still completes, on the next frame.
        coins->SpawnCoins(count, from, to)->OnComplete(landed);
    } else {
        landed();
    }
}

void DebriefingController::LoadNextLevel() {
    // Clearing _isRunning at once means a second call cannot credit the reward twice.
    if (!_isRunning) return;
    _isRunning = false;
    LevelFlow::MarkChanging();
    _isCollecting = false;
    if (InGameController* hud = FindScreen<InGameController>()) hud->ShowCashBar(false);
    Hide();
    // The reward must be in the save box before Advance receives it.
    _saveBox.coins += _totalReward;
    const LevelProgression::Step next = LevelFlow::Advance(_saveBox);
    // The step is captured by value, so the delayed load does not depend on this controller's
    // state.
    MoxDelayed::Call(0.5f, [next] { LevelFlow::Load(next, 0.0f); });
}

void DebriefingController::Execute() {
    DebriefingView* view = View();
    if (!view || !view->roller || !view->roller->IsAnimating()) return;
    const float factor = view->roller->GetFactor();
    // The caption changes only when the needle crosses into another zone.
    if (factor == _shownFactor) return;
    // For a factor of 2.5 the caption becomes "+125", the same product that Collect pays out.
    _shownFactor = factor;
    view->roller->SetValue("+" + PlainNumber(factor * static_cast<float>(kDefaultReward)));
}

}  // namespace quarrow
