#pragma once
// The ad unit ids of one platform.

#include <string>

#include "platform/core/fields.h"

namespace quarrow {

struct PlatformKey {
    std::string rewarded;
    std::string interstitial;
    std::string banner;

    static void DeclareFields(platform::Fields<PlatformKey>& f) {
        f.Add("rewarded", &PlatformKey::rewarded);
        f.Add("interstitial", &PlatformKey::interstitial);
        f.Add("banner", &PlatformKey::banner);
    }
};

}  // namespace quarrow
