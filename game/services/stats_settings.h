#pragma once
// StatsSettings: the analytics wrapper's settings asset ("Quarrow/StatsSettings").

#include <string>

#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"

namespace quarrow {

class StatsSettings : public platform::DataAsset {
    QUARROW_TYPE(StatsSettings, platform::DataAsset)
public:
    static constexpr const char* kPath = "Quarrow/StatsSettings";
    // Overrides apiKey when set.
    static constexpr const char* kApiKeyEnvVar = "QUARROW_ANALYTICS_KEY";

    // The Amplitude API key. Empty unless the asset or the environment supplies one; never logged.
    std::string apiKey;
    // Amplitude's own logging.
    bool debugMode = false;

    // The key to hand to the service: the environment variable's value, else apiKey.
    std::string ApiKey() const;

    static void DeclareFields(platform::Fields<StatsSettings>& f) {
        f.Add("apiKey", &StatsSettings::apiKey);
        f.Add("debugMode", &StatsSettings::debugMode);
    }
};

}  // namespace quarrow
