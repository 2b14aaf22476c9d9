#pragma once
// GameAnalyticsAdapter: design events and custom dimensions for GameAnalytics.
//
// The service is not linked in: what it would send goes to "analytics/gameanalytics.jsonl" (see
// AnalyticsJournal): one "init" record, "design" records with the design event id
// ("LevelCompleted:level5") and "dimension" records (custom dimensions 1 to 3).

#include <string>
#include <string_view>

#include "game/services/analytics_journal.h"
#include "game/services/i_adapter.h"
#include "game/services/i_tracker.h"
#include "game/services/i_user_property.h"

namespace quarrow {

// The results of the platform's tracking-authorization request.
enum class TrackingAuthorization : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class GameAnalyticsAdapter final : public IAdapter, public ITracker, public IUserProperty {
public:
    static constexpr const char* kFileName = "gameanalytics.jsonl";
    static constexpr const char* kSender = "[GameAnalyticsAdapter]";

    AdapterId Id() const override { return AdapterId::GameAnalytics; }
    bool IsReady() const override { return _isReady; }
    // A random number in [1000, 9999) on every read.
    int64_t SessionId() const override;
    std::string DeviceId() const override { return "<Undefined>"; }
    // Starts the service at once, except where the platform asks for tracking authorization first
    // (iOS): there the service starts when TrackingAuthorizationHandler reports the answer.
    void Initialize() override;
    void TrackingAuthorizationHandler(TrackingAuthorization aResult);

    void Track(const StatsEvent& aId) override;
    void Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue) override;
    void Track(const StatsEvent& aId, const StatsProperties& aProperties) override;
    // Keys "1", "2" and "3" set custom dimensions 1 to 3; any other key is refused with a warning.
    void SetUserProperty(std::string_view aKey, std::string_view aValue) override;

    // "LevelCompleted" + ":" + each property as key followed by value, joined by ":".
    static std::string DesignEventId(const StatsEvent& aId, const StatsProperties& aProperties);

private:
    void StartService();
    void SendDesign(const std::string& aEventId);

    AnalyticsJournal _journal{kFileName};
    bool _isReady = false;
};

}  // namespace quarrow
