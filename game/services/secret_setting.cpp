/*
 * Picks between an environment variable and the authored text, returning a copy that later
 * environment changes cannot alter.
 */
#include "game/services/secret_setting.h"

#include <cstdlib>

namespace quarrow {

std::string SecretSetting::Resolve(const char* aEnvVar, std::string_view aAuthored) {
    const char* fromEnv = std::getenv(aEnvVar);
    if (fromEnv && *fromEnv) return fromEnv;
    return std::string(aAuthored);
}

}  // namespace quarrow
