#pragma once
// Secrets (SDK and API keys) are settings: authored in an asset, or given by an environment variable
// that wins over the asset, so that a build machine can supply them without committing them. Their
// values are never logged nor written to any file.

#include <string>
#include <string_view>

namespace quarrow {

struct SecretSetting {
    // The environment variable's value when it is set and not empty, else aAuthored.
    static std::string Resolve(const char* aEnvVar, std::string_view aAuthored);
};

}  // namespace quarrow
