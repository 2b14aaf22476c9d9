/*
 * Obtains the SDK key through SecretSetting, from an environment variable's name and the asset's
 * value.
 */
#include "game/services/ad_settings.h"

#include "game/services/secret_setting.h"

namespace quarrow {

std::string AdSettings::SdkKey() const {
    return SecretSetting::Resolve(kSdkKeyEnvVar, sdkKey);
}

}  // namespace quarrow
