#pragma once
// IRemoteConfigService: where remote configuration values come from.
//
// The game's default is LocalConfigService (a file in the data folder); a server-backed service plugs in
// through RemoteConfig::AttachService. Everything runs on the main thread.

#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace quarrow {

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // Whether values have arrived.
    virtual bool IsReady() const = 0;
    // The value of aKey, or aDefault when the service has no value for it.
    virtual std::string GetValue(std::string_view aKey, std::string_view aDefault) const = 0;
    // The whole received configuration as text.
    virtual std::string GetContent() const = 0;
    // Asks for values; they arrive with EventUpdated (at once or later).
    virtual void Fetch() = 0;

    // Raised whenever values have been updated.
    platform::Event<> EventUpdated;
};

}  // namespace quarrow
