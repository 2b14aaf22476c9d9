/*
 * Shows rewarded videos and decides whether the player earned the reward. Show clears the reward
 * flag, the network's reward report sets it, and the hidden report reads it to choose between the
 * success and failure callbacks. The place name stored by Show labels the analytics of the reports
 * that follow. After an ad is hidden or fails to display, the next one is requested.
 */
#include "game/services/ad_rewarded.h"

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/ad_id.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

AdRewarded::AdRewarded(AdWrapper* aWrapper) : AdChannel(aWrapper, AdFormat::Rewarded, kSender) {
    if (!aWrapper) return;  // an inert stand-in (see AdWrapper::Rewarded)
    A::Log("Initialized.", kSender);
    // The first load starts during construction, so the network must already be initialized;
    // AdWrapper::Awake sees to that order and makes no request of its own for this channel.
    Request(true);
}

AdRewarded& AdRewarded::Request(bool aForce) {
    A::Log(Format("Request, isForce: {0}", aForce), kSender);
    LoadFromNetwork(aForce);
    return *this;
}

AdRewarded& AdRewarded::Show(std::string_view aPlaceName) {
    // Cleared even if no ad is ready, so IsGotReward never carries over a reward from an earlier
    // show.
    _isRewardedSuccess = false;
    _placeName = aPlaceName;
    A::Log("Show on `" + _placeName + "`.", kSender);
    // If no ad is ready nothing happens and neither success nor failure is called; callers can
    // test IsReady first.
    if (IsReady()) Network()->Show(_format, UnitId(), _placeName);
    return *this;
}

AdRewarded& AdRewarded::Show(RewardPlace aPlace) {
    return Show(platform::EnumToName(aPlace));
}

void AdRewarded::BeforeReload() {
    // Runs after the wait, when the count already includes this retry, so the number logged is
    // that of the request about to be made.
    A::Log(Format("Wait for reload. Attempt: {0}", _retryAttempt), kSender);
}

AdRewarded& AdRewarded::OnReady(Handler aCallback) {
    _readyCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnOpened(Handler aCallback) {
    _openedCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnClosed(Handler aCallback) {
    _closedCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnSuccess(Handler aCallback) {
    _successCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnFailure(Handler aCallback) {
    _failureCallback = std::move(aCallback);
    return *this;
}
AdRewarded& AdRewarded::OnClick(Handler aCallback) {
    _clickCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::ClearCallbacks() {
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    _successCallback = nullptr;
    _clickCallback = nullptr;
    _failureCallback = nullptr;
    return *this;
}

void AdRewarded::LoadedHandler() {
    LoadSucceeded();
    Run(_readyCallback);
}

void AdRewarded::LoadFailedHandler(int aCode) {
    LoadFailed(aCode);
}

void AdRewarded::DisplayedHandler() {
    Track(AdId::AdRewardShow, "place", _placeName);
    Run(_openedCallback);
}

void AdRewarded::DisplayFailedHandler(int aCode) {
    Track(AdId::AdRewardError, aCode, _placeName);
    // The closed callback does not run on this path, unlike the interstitial's, so whoever pauses
    // the game for the ad has to resume it on failure too.
    Run(_failureCallback);
    Request(false);
}

void AdRewarded::ClickedHandler() {
    Track(AdId::AdRewardClick, "place", _placeName);
    Run(_clickCallback);
}

void AdRewarded::RewardReceivedHandler() {
    // Only notes the reward. The success callback waits for HiddenHandler, so this report must
    // come before the hidden one to count.
    _isRewardedSuccess = true;
}

void AdRewarded::HiddenHandler() {
    Run(_isRewardedSuccess ? _successCallback : _failureCallback);
    Run(_closedCallback);
    Request(false);
}

}  // namespace quarrow
