/*
 * Logs the service's start-up reports and hands out session ids, drawing a new one on each call,
 * so two reads need not agree.
 */
#include "game/services/facebook_adapter.h"

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/analytics_random.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

int64_t FacebookAdapter::SessionId() const {
    return AnalyticsRandom::SessionId();
}

void FacebookAdapter::InitCallback(bool aIsLoggedIn, bool aIsInitialized, std::string_view aAppId) {
    A::Log(Format("IsLoggedIn='{0}' IsInitialized='{1}', AppID='{2}'", aIsLoggedIn, aIsInitialized, aAppId),
           kSender);
    // Initialize raises the same flag, so readiness does not wait for this report.
    _isReady = true;
}

void FacebookAdapter::HideUnityHandler(bool aIsGameShown) {
    A::Log(Format("Success - IsGameShown: {0}", aIsGameShown), kSender);
}

}  // namespace quarrow
