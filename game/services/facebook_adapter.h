#pragma once
// FacebookAdapter: only starts the service; it tracks nothing, so it writes no records.

#include <string>
#include <string_view>

#include "game/services/i_adapter.h"

namespace quarrow {

class FacebookAdapter final : public IAdapter {
public:
    static constexpr const char* kSender = "[FacebookAdapter]";

    AdapterId Id() const override { return AdapterId::Facebook; }
    bool IsReady() const override { return _isReady; }
    // A random number in [1000, 9999) on every read.
    int64_t SessionId() const override;
    std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override { _isReady = true; }

    // The service's own start-up reports; a service integration registers them.
    void InitCallback(bool aIsLoggedIn, bool aIsInitialized, std::string_view aAppId);
    void HideUnityHandler(bool aIsGameShown);

private:
    bool _isReady = false;
};

}  // namespace quarrow
