/*
 * Writes game events as design records whose whole content is one id string, and user properties
 * as numbered dimensions. Nothing is recorded until StartService has run: Initialize calls it at
 * once, except on iOS, where TrackingAuthorizationHandler does so when the user's answer arrives.
 * Events tracked before that are dropped, not queued.
 */
#include "game/services/game_analytics_adapter.h"

#include <nlohmann/json.hpp>

#include "framework/utils/a.h"
#include "game/services/analytics_random.h"
#include "platform/system/app_info.h"

namespace quarrow {

using moxwork::utils::A;

int64_t GameAnalyticsAdapter::SessionId() const {
    return AnalyticsRandom::SessionId();
}

void GameAnalyticsAdapter::Initialize() {
    // Only iOS asks the user for tracking authorization; nowhere else is there anything to wait for.
    if (platform::AppInfo::PlatformName() == "iOS") return;
    StartService();
}

void GameAnalyticsAdapter::TrackingAuthorizationHandler(TrackingAuthorization aResult) {
    // The service starts whatever the answer is; the switch below only logs it.
    StartService();
    switch (aResult) {
        case TrackingAuthorization::NotDetermined:
            A::Log("ATT Not Determined.", kSender);
            break;
        case TrackingAuthorization::Restricted:
            A::Log("ATT Restricted.", kSender);
            break;
        case TrackingAuthorization::Denied:
            A::Log("ATT Denied.", kSender);
            break;
        case TrackingAuthorization::Authorized:
            A::Log("ATT Authorized.", kSender);
            break;
    }
}

void GameAnalyticsAdapter::StartService() {
    // Checked before the flag is raised, so a repeated start, such as a second authorization
    // report, writes no second init record.
    if (!_isReady) _journal.Write({{"type", "init"}});
    _isReady = true;
}

// Appends a colon, the key and the value for each property, with nothing between key and value.
// Event "level" with ("a", "1") and ("b", "2") gives "level:a1:b2", so the order of the list
// changes the id.
std::string GameAnalyticsAdapter::DesignEventId(const StatsEvent& aId, const StatsProperties& aProperties) {
    // An empty list adds nothing, so that it names the same event as a report without properties.
    std::string id = aId.name;
    for (size_t i = 0; i < aProperties.size(); ++i) {
        id += ':';
        id += aProperties[i].first;
        id += aProperties[i].second;
    }
    return id;
}

void GameAnalyticsAdapter::SendDesign(const std::string& aEventId) {
    _journal.Write({{"type", "design"}, {"eventId", aEventId}});
}

void GameAnalyticsAdapter::Track(const StatsEvent& aId) {
    if (_isReady) SendDesign(aId.name);
}

void GameAnalyticsAdapter::Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue) {
    if (_isReady) SendDesign(DesignEventId(aId, {{std::string(aName), std::string(aValue)}}));
}

void GameAnalyticsAdapter::Track(const StatsEvent& aId, const StatsProperties& aProperties) {
    if (_isReady) SendDesign(DesignEventId(aId, aProperties));
}

void GameAnalyticsAdapter::SetUserProperty(std::string_view aKey, std::string_view aValue) {
    if (!_isReady) return;
    // Zero marks an unknown key. Only the exact texts "1", "2" and "3" match; "01" or "4" is
    // refused with a warning and writes no record.
    int dimension = 0;
    if (aKey == "1") dimension = 1;
    if (aKey == "2") dimension = 2;
    if (aKey == "3") dimension = 3;
    if (dimension == 0) {
        A::Warning("Dimension `" + std::string(aKey) + "` not available!", kSender);
        return;
    }
    _journal.Write({{"type", "dimension"}, {"dimension", dimension}, {"value", std::string(aValue)}});
}

}  // namespace quarrow
