#pragma once
// BuildVersion: the build number shown on the settings screen ("Quarrow/BuildVersion").
//
// The authored asset leaves value empty, and loading fills it with this build's version (the project
// version CMake configures), so the number shown always matches the program. An authored value wins.

#include <string>

#include "platform/assets/data_asset.h"
#include "platform/core/fields.h"

namespace quarrow {

class BuildVersion : public platform::DataAsset {
    QUARROW_TYPE(BuildVersion, platform::DataAsset)
public:
    static constexpr const char* kPath = "Quarrow/BuildVersion";

    std::string value = "0";

    void OnLoaded() override;

    // The asset's value, loading it on first use; the build's version when the asset cannot be loaded.
    static std::string Current();

    static void DeclareFields(platform::Fields<BuildVersion>& f) { f.Add("value", &BuildVersion::value); }
};

}  // namespace quarrow
