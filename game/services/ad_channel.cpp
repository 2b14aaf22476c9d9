/*
 * Carries a channel's loads and retries. A request passes through LoadFromNetwork to the network,
 * and the channel's handlers bring the outcome back to LoadSucceeded or LoadFailed. A failure
 * starts WaitReload, which waits longer with each attempt and then calls the channel's own Reload;
 * a success resets the count. Network, unit id and analytics are all reached through the wrapper.
 */
#include "game/services/ad_channel.h"

#include <algorithm>
#include <cmath>

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/ad_wrapper.h"
#include "platform/core/game_object.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

AdChannel::AdChannel(AdWrapper* aWrapper, AdFormat aFormat, std::string_view aSender)
    : _wrapper(aWrapper), _format(aFormat), _sender(aSender) {}

AdChannel::~AdChannel() {
    // The routine runs on this channel; it must not outlive it.
    _reload.Stop();
}

float AdChannel::ReloadDelay(int aAttempt) {
    // Two to the power of the attempt, with the attempt clamped to 0 to 6: attempt 3 waits 8
    // seconds, attempt 9 still 64.
    return std::ldexp(1.0f, std::clamp(aAttempt, 0, 6));
}

platform::Routine AdChannel::WaitReload() {
    // Counted before the wait, so the first retry after a success waits 2 seconds, not 1.
    ++_retryAttempt;
    co_await platform::WaitForSeconds(ReloadDelay(_retryAttempt));
    // This wait is over: a failure of the request below may start the next one.
    _reload = {};
    BeforeReload();
    Reload();
}

void AdChannel::StartReload() {
    // Several failures during one wait share that wait and raise the attempt count only once.
    if (_reload.IsRunning()) return;
    AdWrapper* wrapper = _wrapper.Get();
    // With no active wrapper no retry is scheduled; loading resumes only when something requests
    // again.
    if (!wrapper || !wrapper->gameObject() || !wrapper->gameObject()->activeInHierarchy()) {
        A::Warning("No active wrapper to wait for a reload on.", _sender);
        return;
    }
    _reload = platform::StartRoutine(wrapper, WaitReload());
}

IAdNetwork* AdChannel::Network() const {
    return _wrapper ? AdWrapper::Network() : nullptr;
}

std::string AdChannel::UnitId() const {
    const AdWrapper* wrapper = _wrapper.Get();
    if (!wrapper) return {};
    switch (_format) {
        case AdFormat::Interstitial:
            return wrapper->InterstitialKey();
        case AdFormat::Rewarded:
            return wrapper->RewardedKey();
        case AdFormat::Banner:
            return wrapper->BannerKey();
    }
    return {};
}

bool AdChannel::IsLoaded() const {
    const IAdNetwork* network = Network();
    return network && network->IsLoaded(_format, UnitId());
}

void AdChannel::LoadFromNetwork(bool aForce) {
    IAdNetwork* network = Network();
    if (!network) return;
    // aForce skips this check alone; a network and a unit id are still required.
    if (!aForce && (_isLoading || IsLoaded())) return;
    const std::string unit = UnitId();
    if (unit.empty()) {
        A::Warning("No ad unit id in the settings: nothing to load.", _sender);
        return;
    }
    // Set before the call, so that a network reporting from inside Load can clear the flag and
    // have it stay cleared.
    _isLoading = true;
    network->Load(_format, unit);
}

void AdChannel::LoadSucceeded() {
    _isLoading = false;
    // A retry still waiting is not stopped: its request is unforced and does nothing once the ad
    // is loaded.
    _retryAttempt = 0;
}

void AdChannel::LoadFailed(int aCode) {
    _isLoading = false;
    A::Warning(Format("Load failed with code {0}.", aCode), _sender);
    StartReload();
}

void AdChannel::Run(const std::function<void()>& aCallback) {
    if (!aCallback) return;
    // A callback that clears or replaces its own slot would otherwise destroy the function while
    // it is running.
    std::function<void()> call = aCallback;
    call();
}

void AdChannel::Track(AdId aId) const {
    if (const AdWrapper* wrapper = _wrapper.Get()) wrapper->Track(aId);
}

void AdChannel::Track(AdId aId, std::string_view aKey, std::string_view aValue) const {
    if (const AdWrapper* wrapper = _wrapper.Get()) wrapper->Track(aId, aKey, aValue);
}

void AdChannel::Track(AdId aId, int aCode, std::string_view aPlaceName) const {
    if (const AdWrapper* wrapper = _wrapper.Get()) wrapper->Track(aId, aCode, aPlaceName);
}

}  // namespace quarrow
