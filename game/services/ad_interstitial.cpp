/*
 * Shows full-screen ads, optionally with a minimum gap between them, and keeps the next one
 * loading. Show stores the place name and passes the ad to the network, whose reports then drive
 * the callbacks and analytics under that name. When the ad is hidden or fails to display, the
 * closed callback runs and the next load is requested. The gap is measured from the last ad
 * actually displayed.
 */
#include "game/services/ad_interstitial.h"

#include "framework/utils/a.h"
#include "game/services/ad_id.h"
#include "game/services/ad_wrapper.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::utils::A;

AdInterstitial::AdInterstitial(AdWrapper* aWrapper) : AdChannel(aWrapper, AdFormat::Interstitial, kSender) {
    if (aWrapper) A::Log("Initialized.", kSender);
}

bool AdInterstitial::IsReady() const {
    return IsLoaded() && IsOutsidePacingGap();
}

bool AdInterstitial::IsOutsidePacingGap() const {
    // A negative time means no ad has been displayed yet, so the first one is never held back.
    // With a 25 second delay and an ad displayed at 100, a check at 120 fails and one at 125
    // passes.
    if (!AdWrapper::IsUseDelayBetweenInterstitials() || _lastInterstitialTime < 0.0) return true;
    return platform::Time::unscaledTime() - _lastInterstitialTime >=
           static_cast<double>(AdWrapper::DelayBetweenInterstitials());
}

AdInterstitial& AdInterstitial::Request(bool aForce) {
    LoadFromNetwork(aForce);
    return *this;
}

AdInterstitial& AdInterstitial::Show(std::string_view aPlaceName) {
    _placeName = aPlaceName;
    A::Log("Show on `" + _placeName + "` place.", kSender);
    // IsReady is true only with a network, so the pointer needs no check of its own. When it is
    // false nothing is shown and no callback runs, the closed one included.
    if (IsReady()) Network()->Show(_format, UnitId(), _placeName);
    return *this;
}

AdInterstitial& AdInterstitial::Show(InterPlace aPlace) {
    return Show(platform::EnumToName(aPlace));
}

AdInterstitial& AdInterstitial::OnReady(Handler aCallback) {
    _readyCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnOpened(Handler aCallback) {
    _openedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnClosed(Handler aCallback) {
    _closedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::ClearCallbacks() {
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    return *this;
}

void AdInterstitial::LoadedHandler() {
    LoadSucceeded();
    Run(_readyCallback);
}

void AdInterstitial::LoadFailedHandler(int aCode) {
    LoadFailed(aCode);
}

void AdInterstitial::DisplayedHandler() {
    // Stamped on display, not in Show, so an ad that fails to appear does not start a new gap.
    _lastInterstitialTime = platform::Time::unscaledTime();
    Track(AdId::AdInterShow, "place", _placeName);
    Run(_openedCallback);
}

void AdInterstitial::DisplayFailedHandler(int aCode) {
    Track(AdId::AdInterError, aCode, _placeName);
    Run(_closedCallback);
    Request(false);
}

void AdInterstitial::ClickedHandler() {
    Track(AdId::AdInterClick, "place", _placeName);
}

void AdInterstitial::HiddenHandler() {
    Run(_closedCallback);
    Request(false);
}

}  // namespace quarrow
