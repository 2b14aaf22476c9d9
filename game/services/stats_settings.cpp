/*
 * Works the key out on each call, leaving the authored apiKey field unchanged.
 */
#include "game/services/stats_settings.h"

#include "game/services/secret_setting.h"

namespace quarrow {

std::string StatsSettings::ApiKey() const {
    return SecretSetting::Resolve(kApiKeyEnvVar, apiKey);
}

}  // namespace quarrow
