#pragma once
// Loading a service's settings asset on first use, the same way for every service: an exception while
// loading is logged as an error, and a missing asset is asserted with the service's own text.

#include <exception>
#include <string_view>

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "platform/assets/resources.h"
#include "platform/core/ref.h"

namespace quarrow {

template <class T>
void LoadSettings(platform::Ref<T>& aSlot, std::string_view aPath, std::string_view aSender) {
    try {
        aSlot = platform::Resources::Load<T>(aPath);
    } catch (const std::exception& e) {
        moxwork::utils::A::Error(moxwork::utils::Format("Error getting Settings: {0}", e.what()), aSender);
    }
}

// The loaded settings, loading them first when none are; asserts aMissing when there are still none.
template <class T>
T* SettingsOnFirstUse(platform::Ref<T>& aSlot, std::string_view aPath, std::string_view aSender,
                      std::string_view aMissing) {
    if (!aSlot) LoadSettings(aSlot, aPath, aSender);
    moxwork::utils::A::Assert(!aSlot, aMissing, aSender);
    return aSlot.Get();
}

}  // namespace quarrow
