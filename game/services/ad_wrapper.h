#pragma once
// AdWrapper: the game's one door to advertisements.
//
//   if (AdWrapper::Interstitial().IsReady())
//       AdWrapper::Interstitial().ClearCallbacks().OnClosed(next).Show(InterPlace::LevelBetween);
//
// One interstitial, one rewarded and one banner channel, process-wide, made when the wrapper's component
// is created (it sits on the bootstrap scene and is registered for injection). The wrapper also reports
// the application's pause and resume to the game (EventPause) and forwards ad events to analytics.
// No ad network is attached (see IAdNetwork), so no channel is ever ready.

#include <memory>
#include <string>
#include <string_view>

#include "game/services/ad_id.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace quarrow {

class AdBanner;
class AdInterstitial;
class AdRewarded;
class AdSettings;
class IAdNetwork;

class AdWrapper : public platform::Component {
    QUARROW_TYPE(AdWrapper, platform::Component)
public:
    static constexpr const char* kSender = "[AdWrapper]";

    // Raised once the channels exist.
    static inline platform::Event<> EventReady;
    // (paused) when the application is paused or resumed.
    platform::Event<bool> EventPause;

    // Editor switches: hideBanner silences the banner's show log; the others are not consulted.
    bool hideRewarded = false;
    bool hideBanner = false;
    bool hideInterstitial = false;

    static AdWrapper* Current() { return _instance.Get(); }
    static std::string_view Version() { return "1.4.2"; }

    // Loads "Quarrow/AdSettings" on first use; asserts when there are still none.
    static AdSettings* Settings();
    static void SetSettings(AdSettings* aSettings);
    static void Setup();

    // The channels. Before the wrapper is created reading one asserts and gives an inert channel that
    // is never ready and never calls anything, so that callers do not crash.
    static AdInterstitial& Interstitial();
    static AdRewarded& Rewarded();
    static AdBanner& Banner();
    static void SetInterstitial(std::unique_ptr<AdInterstitial> aChannel);
    static void SetRewarded(std::unique_ptr<AdRewarded> aChannel);
    static void SetBanner(std::unique_ptr<AdBanner> aChannel);

    // Interstitial pacing: from the settings when the wrapper is created, then from remote config.
    static bool IsUseDelayBetweenInterstitials() { return _isUseDelayBetweenInterstitials; }
    static void SetIsUseDelayBetweenInterstitials(bool aUse) { _isUseDelayBetweenInterstitials = aUse; }
    static float DelayBetweenInterstitials() { return _delayBetweenInterstitials; }
    static void SetDelayBetweenInterstitials(float aSeconds) { _delayBetweenInterstitials = aSeconds; }

    // The unit ids of the settings' android entry (empty without settings).
    std::string InterstitialKey() const;
    std::string RewardedKey() const;
    std::string BannerKey() const;

    // Whether the component has been created; warns "Not ready yet!" when not.
    static bool IsReady();

    // Forwarded to analytics when the settings' trackStats is on: the event alone, with one property,
    // or with ("code", aCode) and ("place", aPlaceName).
    void Track(AdId aId) const;
    void Track(AdId aId, std::string_view aKey, std::string_view aValue) const;
    void Track(AdId aId, int aCode, std::string_view aPlaceName) const;

    // The ad network behind the channels; none by default. Attach before the wrapper is created.
    static void AttachNetwork(std::unique_ptr<IAdNetwork> aNetwork);
    static IAdNetwork* Network();

    // Back to the start state: no component, no channels, no settings, no network, default pacing. For
    // tests and restarts.
    static void Reset();

    static void DeclareFields(platform::Fields<AdWrapper>& f) {
        f.Add("hideRewarded", &AdWrapper::hideRewarded);
        f.Add("hideBanner", &AdWrapper::hideBanner);
        f.Add("hideInterstitial", &AdWrapper::hideInterstitial);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplicationPauseHandler(bool aPaused);
    bool TracksStats() const;

    static inline bool _isReady = false;
    static inline platform::Ref<AdWrapper> _instance;
    static inline platform::Ref<AdSettings> _settings;
    static inline bool _isUseDelayBetweenInterstitials = false;
    static inline float _delayBetweenInterstitials = 25.0f;
    platform::Subscription _pauseSubscription;
};

}  // namespace quarrow
