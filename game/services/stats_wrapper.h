#pragma once
// StatsWrapper: the game's one door to analytics.
//
//   StatsWrapper::Track(TrackId::LevelCompleted, "level", displayLevel);
//
// A report goes to every registered adapter that tracks events. Reports made before every adapter is
// ready wait in a queue and are replayed, in order, once they all are. The adapters and the queue are
// process-wide; the component on the bootstrap scene registers the adapters when it is created.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/format.h"
#include "game/services/adapter_id.h"
#include "game/services/i_adapter.h"
#include "game/services/pending_item.h"
#include "game/services/stats_event.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/runtime/routine.h"

namespace quarrow {

class ITracker;
class ICurrencyTracker;
class IUserProperty;
class StatsSettings;

class StatsWrapper : public platform::Component {
    QUARROW_TYPE(StatsWrapper, platform::Component)
public:
    static constexpr const char* kSender = "[StatsWrapper]";

    // Raised once every adapter is ready (after the queued reports have been replayed).
    platform::Event<> EventReady;

    static StatsWrapper* Current() { return _current.Get(); }
    static bool IsReady() { return _isReady; }
    static std::string_view Version() { return "2.0"; }
    // Loads "Quarrow/StatsSettings" on first use.
    static StatsSettings* Settings();
    static void SetSettings(StatsSettings* aSettings);

    // The first registered adapter with that id, or null.
    static IAdapter* GetAdapter(AdapterId aId);
    // Adds an adapter and lists it under every interface it implements. The component registers the
    // three game adapters itself; tools and tests may add others.
    static void Register(std::unique_ptr<IAdapter> aAdapter);

    template <platform::NamedEnum T>
    static void Track(T aId) {
        Track(StatsEvent::Of(aId));
    }
    // The value goes as text (numbers in decimal).
    template <platform::NamedEnum T, class V>
    static void Track(T aId, std::string_view aName, const V& aValue) {
        Track(StatsEvent::Of(aId), aName, std::string_view(moxwork::utils::Format("{0}", aValue)));
    }
    template <platform::NamedEnum T>
    static void Track(T aId, const StatsProperties& aProperties) {
        Track(StatsEvent::Of(aId), aProperties);
    }
    static void Track(const StatsEvent& aId);
    static void Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue);
    static void Track(const StatsEvent& aId, const StatsProperties& aProperties);

    static void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency);
    static void SetUserProperty(std::string_view aKey, std::string_view aValue);

    static const std::vector<PendingItem>& Pending() { return _pendingList; }

    // Back to the start state: no adapters, nothing queued, not ready, settings forgotten. For tests and
    // restarts.
    static void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine WaitForAdapters();
    static void ApplyPending();
    // Forgets every adapter and the interface lists that point into them.
    static void ClearAdapters();

    static inline platform::Ref<StatsWrapper> _current;
    static inline platform::Ref<StatsSettings> _settings;
    static inline bool _isReady = false;
    static inline std::vector<std::unique_ptr<IAdapter>> _adapters;
    static inline std::vector<ITracker*> _trackers;
    static inline std::vector<ICurrencyTracker*> _currencyTrackers;
    static inline std::vector<IUserProperty*> _userProperties;
    static inline std::vector<PendingItem> _pendingList;
};

}  // namespace quarrow
