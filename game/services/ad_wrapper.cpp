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
    std::unique_ptr<IAdNetwork> network;
};

Channels& S() {
    static Channels channels;
    return channels;
}

// What a read before creation gets: a channel without a wrapper, which stands for "nothing there".
template <class T>
T& Inert(std::unique_ptr<T>& aSlot) {
    if (!aSlot) aSlot = std::make_unique<T>(nullptr);
    return *aSlot;
}

struct InertChannels {
    std::unique_ptr<AdInterstitial> interstitial;
    std::unique_ptr<AdRewarded> rewarded;
    std::unique_ptr<AdBanner> banner;
};

InertChannels& Detached() {
    static InertChannels channels;
    return channels;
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
    A::Assert(!S().interstitial, "Interstitial not initialized!", kSender);
    return S().interstitial ? *S().interstitial : Inert(Detached().interstitial);
}

AdRewarded& AdWrapper::Rewarded() {
    A::Assert(!S().rewarded, "Rewarded not initialized!", kSender);
    return S().rewarded ? *S().rewarded : Inert(Detached().rewarded);
}

AdBanner& AdWrapper::Banner() {
    A::Assert(!S().banner, "Banner not initialized!", kSender);
    return S().banner ? *S().banner : Inert(Detached().banner);
}

void AdWrapper::SetInterstitial(std::unique_ptr<AdInterstitial> aChannel) {
    S().interstitial = std::move(aChannel);
}
void AdWrapper::SetRewarded(std::unique_ptr<AdRewarded> aChannel) {
    S().rewarded = std::move(aChannel);
}
void AdWrapper::SetBanner(std::unique_ptr<AdBanner> aChannel) {
    S().banner = std::move(aChannel);
}

std::string AdWrapper::InterstitialKey() const {
    const AdSettings* settings = Settings();
    return settings ? settings->android.interstitial : std::string();
}
std::string AdWrapper::RewardedKey() const {
    const AdSettings* settings = Settings();
    return settings ? settings->android.rewarded : std::string();
}
std::string AdWrapper::BannerKey() const {
    const AdSettings* settings = Settings();
    return settings ? settings->android.banner : std::string();
}

bool AdWrapper::IsReady() {
    if (!_isReady) A::Warning("Not ready yet!", kSender);
    return _isReady;
}

bool AdWrapper::TracksStats() const {
    const AdSettings* settings = Settings();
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
    S().network = std::move(aNetwork);
}

IAdNetwork* AdWrapper::Network() {
    return S().network.get();
}

void AdWrapper::Awake() {
    _instance = this;
    _isReady = true;

    if (const AdSettings* settings = Settings()) {
        _isUseDelayBetweenInterstitials = settings->isUseDelayBetweenInterstitials;
        _delayBetweenInterstitials = settings->delayBetweenInterstitials;
        if (IAdNetwork* network = Network())
            network->Initialize(settings->SdkKey(), settings->debugModeMaxSdk);
    }

    S().interstitial = std::make_unique<AdInterstitial>(this);
    S().rewarded = std::make_unique<AdRewarded>(this);
    S().banner = std::make_unique<AdBanner>(this);
    // With a network attached the first interstitial and banner are asked for now; without one these do
    // nothing.
    S().interstitial->Request(true);
    S().banner->Request();

    S().banner->Show();

    _pauseSubscription =
        platform::AppEvents::EventPause.Subscribe([this](bool aPaused) { ApplicationPauseHandler(aPaused); });

    if (!EventReady.Empty()) EventReady.Raise();
}

void AdWrapper::OnDestroy() {
    platform::AppEvents::EventPause.Unsubscribe(_pauseSubscription);
    _pauseSubscription = {};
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
    S().interstitial.reset();
    S().rewarded.reset();
    S().banner.reset();
    S().network.reset();
    _instance = nullptr;
    _isReady = false;
    _settings = nullptr;
    _isUseDelayBetweenInterstitials = false;
    _delayBetweenInterstitials = 25.0f;
}

}  // namespace quarrow
