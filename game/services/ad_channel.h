#pragma once
// AdChannel: what the interstitial, rewarded and banner channels share: the wrapper they belong to,
// the ad network seam, and the retry routine that requests again after a failed load.

#include <functional>
#include <string>
#include <string_view>

#include "game/services/ad_id.h"
#include "game/services/i_ad_network.h"
#include "platform/core/ref.h"
#include "platform/runtime/routine.h"

namespace quarrow {

class AdWrapper;

class AdChannel {
public:
    virtual ~AdChannel();
    AdChannel(const AdChannel&) = delete;
    AdChannel& operator=(const AdChannel&) = delete;

    // Failed loads since the last successful one.
    int RetryAttempt() const { return _retryAttempt; }
    // Seconds the retry routine waits before attempt aAttempt: 2, 4, 8, 16, 32, then 64.
    static float ReloadDelay(int aAttempt);

    // The retry routine: counts the attempt, waits ReloadDelay seconds (game time), then requests again.
    // The channels start it, owned by the wrapper, when the network reports a failed load.
    platform::Routine WaitReload();
    bool IsWaitingReload() const { return _reload.IsRunning(); }

protected:
    // A channel without a wrapper is inert: it never talks to a network.
    AdChannel(AdWrapper* aWrapper, AdFormat aFormat, std::string_view aSender);

    // The request the retry routine makes at its end.
    virtual void Reload() = 0;
    // Called right before that request.
    virtual void BeforeReload() {}

    // Starts the retry routine unless it is waiting already.
    void StartReload();
    // The attached network; null without one, and for a channel that has no wrapper.
    IAdNetwork* Network() const;
    // The unit id of this channel's format (empty without a wrapper or settings).
    std::string UnitId() const;
    bool IsLoaded() const;
    // Asks the network to load unless there is none, or (without aForce) an ad is loaded or loading.
    void LoadFromNetwork(bool aForce);
    // A successful or failed load, as reported by the network.
    void LoadSucceeded();
    void LoadFailed(int aCode);
    // Runs a stored callback (a copy, so that the callback may replace itself).
    static void Run(const std::function<void()>& aCallback);
    // The wrapper's analytics forms (AdWrapper::Track); nothing for a channel without a wrapper.
    void Track(AdId aId) const;
    void Track(AdId aId, std::string_view aKey, std::string_view aValue) const;
    void Track(AdId aId, int aCode, std::string_view aPlaceName) const;

    platform::Ref<AdWrapper> _wrapper;
    int _retryAttempt = 0;
    bool _isLoading = false;
    const AdFormat _format;
    const std::string _sender;

private:
    platform::RoutineHandle _reload;
};

}  // namespace quarrow
