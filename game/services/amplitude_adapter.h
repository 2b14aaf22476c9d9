#pragma once
// AmplitudeAdapter: events with properties and user properties for Amplitude.
//
// The service is not linked in: what it would send goes to "analytics/amplitude.jsonl" (see
// AnalyticsJournal), one record per event ("event") or user property ("identify", with Amplitude's
// set-once meaning), plus one "init" record. The API key itself is never written; the init record
// only says whether one is configured.

#include <string>
#include <string_view>

#include "game/services/analytics_journal.h"
#include "game/services/i_adapter.h"
#include "game/services/i_tracker.h"
#include "game/services/i_user_property.h"

namespace quarrow {

class AmplitudeAdapter final : public IAdapter, public ITracker, public IUserProperty {
public:
    static constexpr const char* kFileName = "amplitude.jsonl";
    static constexpr const char* kSender = "[AmplitudeAdapter]";

    AdapterId Id() const override { return AdapterId::Amplitude; }
    bool IsReady() const override { return _isReady; }
    // The service's session id when ready (the session's start in milliseconds since 1970, as Amplitude
    // numbers sessions), else a random number in [1000, 9999).
    int64_t SessionId() const override;
    // The stand-in keeps no device id: "<Undefined>".
    std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override;

    void Track(const StatsEvent& aId) override;
    void Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue) override;
    void Track(const StatsEvent& aId, const StatsProperties& aProperties) override;
    void SetUserProperty(std::string_view aKey, std::string_view aValue) override;

private:
    void LogEvent(const StatsEvent& aId, const StatsProperties* aProperties);

    AnalyticsJournal _journal{kFileName};
    bool _isReady = false;
    int64_t _sessionId = 0;
};

}  // namespace quarrow
