#pragma once
// AdSettings: the ads wrapper's settings asset ("Quarrow/AdSettings").

#include <string>

#include "game/services/platform_key.h"
#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"

namespace quarrow {

class AdSettings : public platform::DataAsset {
    QUARROW_TYPE(AdSettings, platform::DataAsset)
public:
    static constexpr const char* kPath = "Quarrow/AdSettings";
    // Overrides sdkKey when set.
    static constexpr const char* kSdkKeyEnvVar = "QUARROW_AD_SDK_KEY";

    // Debug mode of the ad network.
    bool debugModeMaxSdk = false;
    // Forward ad events to analytics.
    bool trackStats = true;
    // The ad network's SDK key. Empty unless the asset or the environment supplies one; never logged.
    std::string sdkKey;
    PlatformKey ios;
    PlatformKey android;
    bool isUseDelayBetweenInterstitials = false;
    // Seconds between two interstitials while pacing is on.
    float delayBetweenInterstitials = 25.0f;

    // The key to hand to the ad network: the environment variable's value, else sdkKey.
    std::string SdkKey() const;

    static void DeclareFields(platform::Fields<AdSettings>& f) {
        f.Add("debugModeMaxSdk", &AdSettings::debugModeMaxSdk);
        f.Add("trackStats", &AdSettings::trackStats);
        f.Add("sdkKey", &AdSettings::sdkKey);
        f.Add("ios", &AdSettings::ios);
        f.Add("android", &AdSettings::android);
        f.Add("isUseDelayBetweenInterstitials", &AdSettings::isUseDelayBetweenInterstitials);
        f.Add("delayBetweenInterstitials", &AdSettings::delayBetweenInterstitials);
    }
};

}  // namespace quarrow
