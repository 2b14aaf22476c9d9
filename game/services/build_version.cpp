/*
 * Supplies the version text, falling back from the asset to the program's own version.
 */
#include "game/services/build_version.h"

#include "platform/assets/resources.h"
#include "platform/system/app_info.h"

namespace quarrow {

void BuildVersion::OnLoaded() {
    // The member starts as "0", so only an empty loaded text is replaced.
    if (value.empty()) value = std::string(platform::AppInfo::Version());
}

std::string BuildVersion::Current() {
    if (const BuildVersion* asset = platform::Resources::Load<BuildVersion>(kPath)) return asset->value;
    return std::string(platform::AppInfo::Version());
}

}  // namespace quarrow
