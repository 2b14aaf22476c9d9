/*
 * Turns game events and user properties into journal records, all gated by one ready flag.
 * Initialize picks the session id, writes the init record and then raises the flag; until then
 * every Track and SetUserProperty call is dropped, not queued. The three Track overloads meet in
 * LogEvent, which stamps each event with the session id.
 */
#include "game/services/amplitude_adapter.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/analytics_random.h"
#include "game/services/stats_settings.h"
#include "game/services/stats_wrapper.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

int64_t AmplitudeAdapter::SessionId() const {
    return _isReady ? _sessionId : AnalyticsRandom::SessionId();
}

void AmplitudeAdapter::Initialize() {
    try {
        // Settings may be null; both flags are then reported as false and start-up still goes on.
        const StatsSettings* settings = StatsWrapper::Settings();
        const bool debugMode = settings && settings->debugMode;
        const bool hasKey = settings && !settings->ApiKey().empty();
        _sessionId = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        _journal.Write(
            {{"type", "init"}, {"debugMode", debugMode}, {"hasApiKey", hasKey}, {"sessionId", _sessionId}});
        // Raised last, so an exception above leaves the adapter not ready and its events dropped.
        _isReady = true;
    } catch (const std::exception& e) {
        A::Warning(Format("Initialization failed: {0}", e.what()), kSender);
    }
}

void AmplitudeAdapter::LogEvent(const StatsEvent& aId, const StatsProperties* aProperties) {
    platform::Json record = {{"type", "event"}, {"event", aId.name}, {"sessionId", _sessionId}};
    // Null means the event has no properties, and the record then lacks the "properties" member;
    // an empty list gives an empty object instead.
    if (aProperties) {
        platform::Json properties = platform::Json::object();
        // A key that occurs twice keeps its last value.
        for (const auto& [key, value] : *aProperties)
            properties[key] = value;
        record["properties"] = std::move(properties);
    }
    _journal.Write(record);
}

void AmplitudeAdapter::Track(const StatsEvent& aId) {
    if (_isReady) LogEvent(aId, nullptr);
}

void AmplitudeAdapter::Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue) {
    if (!_isReady) return;
    const StatsProperties one{{std::string(aName), std::string(aValue)}};
    LogEvent(aId, &one);
}

void AmplitudeAdapter::Track(const StatsEvent& aId, const StatsProperties& aProperties) {
    if (_isReady) LogEvent(aId, &aProperties);
}

void AmplitudeAdapter::SetUserProperty(std::string_view aKey, std::string_view aValue) {
    if (!_isReady) return;
    // Set once: the service keeps the first value it gets for a key.
    _journal.Write({{"type", "identify"}, {"setOnce", {{std::string(aKey), std::string(aValue)}}}});
}

}  // namespace quarrow
