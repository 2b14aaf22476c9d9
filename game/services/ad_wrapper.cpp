/*
 * Owns the ad channels and the network in one static state and brings them up when a wrapper
 * awakes. Awake reads the settings, initializes the network, builds the channels on this wrapper,
 * makes the first requests and then raises EventReady. The channels come back here for the
 * network, their unit ids and analytics, and Track forwards events to StatsWrapper only while the
 * settings allow it. The channels and network outlive the wrapper's OnDestroy; Reset is what drops
 * them.
 */
#include "game/services/ad_wrapper.h"

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/ad_banner.h"
#include "game/services/ad_interstitial.h"
#include "game/services/ad_rewarded.h"
#include "game/services/ad_settings.h"
#include "game/services/i_ad_network.h"
#include "game/services/settings_loader.h"
#include "game/services/stats_wrapper.h"
#include "platform/system/app_events.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

namespace {

struct Channels {
    std::unique_ptr<AdInterstitial> interstitial;
    std::unique_ptr<AdRewarded> rewarded;
    std::unique_ptr<AdBanner> banner;
};

struct State {
    Channels live;
    // What a read before creation gets: channels without a wrapper, which stand for "nothing there".
    Channels inert;
    // Shared by the channels, which fetch it through Network() at each use instead of keeping a
    // pointer, so it can be replaced or removed between calls.
    std::unique_ptr<IAdNetwork> network;
};

State& S() {
    // Built on first use, so it is ready however early another static asks for it.
    static State state;
    return state;
}

// The live channel; before there is one, asserts aMissing and gives the inert stand-in.
template <class T>
T& LiveOrInert(std::unique_ptr<T>& aLive, std::unique_ptr<T>& aInert, std::string_view aMissing) {
    A::Assert(!aLive, aMissing, AdWrapper::kSender);
    if (aLive) return *aLive;
    if (!aInert) aInert = std::make_unique<T>(nullptr);
    return *aInert;
}

// One unit id of the settings' android entry; empty without settings.
std::string AndroidKey(std::string PlatformKey::*aUnit) {
    // The pointer to member picks the unit, so the three key getters share one check for missing
    // settings.
    const AdSettings* settings = AdWrapper::Settings();
    return settings ? settings->android.*aUnit : std::string();
}

}  // namespace

AdSettings* AdWrapper::Settings() {
    return SettingsOnFirstUse(_settings, AdSettings::kPath, kSender, "Can't load AdSettings!");
}

void AdWrapper::SetSettings(AdSettings* aSettings) {
    _settings = aSettings;
}

void AdWrapper::Setup() {
    LoadSettings(_settings, AdSettings::kPath, kSender);
}

AdInterstitial& AdWrapper::Interstitial() {
    return LiveOrInert(S().live.interstitial, S().inert.interstitial, "Interstitial not initialized!");
}

AdRewarded& AdWrapper::Rewarded() {
    return LiveOrInert(S().live.rewarded, S().inert.rewarded, "Rewarded not initialized!");
}

AdBanner& AdWrapper::Banner() {
    return LiveOrInert(S().live.banner, S().inert.banner, "Banner not initialized!");
}

void AdWrapper::SetInterstitial(std::unique_ptr<AdInterstitial> aChannel) {
    // Replacing a channel destroys the old one, which stops its retry routine; references taken
    // earlier from Interstitial() are no longer valid.
    S().live.interstitial = std::move(aChannel);
}
void AdWrapper::SetRewarded(std::unique_ptr<AdRewarded> aChannel) {
    S().live.rewarded = std::move(aChannel);
}
void AdWrapper::SetBanner(std::unique_ptr<AdBanner> aChannel) {
    S().live.banner = std::move(aChannel);
}

std::string AdWrapper::InterstitialKey() const {
    return AndroidKey(&PlatformKey::interstitial);
}
std::string AdWrapper::RewardedKey() const {
    return AndroidKey(&PlatformKey::rewarded);
}
std::string AdWrapper::BannerKey() const {
    return AndroidKey(&PlatformKey::banner);
}

bool AdWrapper::IsReady() {
    if (!_isReady) A::Warning("Not ready yet!", kSender);
    return _isReady;
}

bool AdWrapper::TracksStats() const {
    const AdSettings* settings = Settings();
    // Missing settings count as tracking switched off.
    return settings && settings->trackStats;
}

void AdWrapper::Track(AdId aId) const {
    if (TracksStats()) StatsWrapper::Track(aId);
}

void AdWrapper::Track(AdId aId, std::string_view aKey, std::string_view aValue) const {
    if (TracksStats()) StatsWrapper::Track(aId, aKey, aValue);
}

void AdWrapper::Track(AdId aId, int aCode, std::string_view aPlaceName) const {
    if (!TracksStats()) return;
    StatsWrapper::Track(aId,
                        StatsProperties{{"code", Format("{0}", aCode)}, {"place", std::string(aPlaceName)}});
}

void AdWrapper::AttachNetwork(std::unique_ptr<IAdNetwork> aNetwork) {
    // Awake is where this class initializes the network and makes the first requests, so a network
    // attached afterwards gets neither until another wrapper awakes.
    S().network = std::move(aNetwork);
}

IAdNetwork* AdWrapper::Network() {
    return S().network.get();
}

void AdWrapper::Awake() {
    _instance = this;
    _isReady = true;

    if (const AdSettings* settings = Settings()) {
        // The pacing values are copied, so settings changed later do not affect the gap until the
        // next Awake.
        _isUseDelayBetweenInterstitials = settings->isUseDelayBetweenInterstitials;
        _delayBetweenInterstitials = settings->delayBetweenInterstitials;
        // Must come before the channels are built, because the rewarded channel requests its first
        // ad in its constructor. Without settings the network is not initialized here.
        if (IAdNetwork* network = Network())
            network->Initialize(settings->SdkKey(), settings->debugModeMaxSdk);
    }

    S().live.interstitial = std::make_unique<AdInterstitial>(this);
    S().live.rewarded = std::make_unique<AdRewarded>(this);
    S().live.banner = std::make_unique<AdBanner>(this);
    // With a network attached the first interstitial and banner are asked for now; without one these do
    // nothing.
    S().live.interstitial->Request(true);
    S().live.banner->Request();

    // The banner may still be loading; Show records that it is wanted, and its LoadedHandler then
    // makes room for it.
    S().live.banner->Show();

    // The handler captures this wrapper, so OnDestroy has to unsubscribe it before the wrapper
    // goes away.
    _pauseSubscription =
        platform::AppEvents::EventPause.Subscribe([this](bool aPaused) { ApplicationPauseHandler(aPaused); });

    // Raised last, so listeners find live channels and can set their callbacks at once.
    if (!EventReady.Empty()) EventReady.Raise();
}

void AdWrapper::OnDestroy() {
    platform::AppEvents::EventPause.Unsubscribe(_pauseSubscription);
    _pauseSubscription = {};
    // A newer wrapper may have taken over in its own Awake; destroying the older one must not mark
    // the newer as not ready.
    if (_instance.Get() == this) {
        _instance = nullptr;
        _isReady = false;
    }
}

void AdWrapper::ApplicationPauseHandler(bool aPaused) {
    EventPause.Raise(aPaused);
    A::Log(Format("Application Pause: {0}", aPaused), kSender);
}

void AdWrapper::Reset() {
    S().live.interstitial.reset();
    S().live.rewarded.reset();
    S().live.banner.reset();
    S().network.reset();
    _instance = nullptr;
    _isReady = false;
    _settings = nullptr;
    // These match the defaults in AdSettings: pacing off, 25 seconds. Keep the two in step.
    _isUseDelayBetweenInterstitials = false;
    _delayBetweenInterstitials = 25.0f;
}

}  // namespace quarrow
