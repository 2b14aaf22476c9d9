/*
 * Fans reports out to the registered adapters through lists of the interfaces they implement.
 * Awake fills those lists and starts a routine that polls the adapters; until it finds them ready,
 * Track stores its events, and the routine then replays them before raising EventReady. Spent and
 * SetUserProperty have no such queue and go straight to the adapters listed at that moment. All of
 * this state is static, so it outlives the component.
 */
#include "game/services/stats_wrapper.h"

#include "framework/utils/a.h"
#include "game/services/amplitude_adapter.h"
#include "game/services/facebook_adapter.h"
#include "game/services/game_analytics_adapter.h"
#include "game/services/i_currency_tracker.h"
#include "game/services/i_tracker.h"
#include "game/services/i_user_property.h"
#include "game/services/settings_loader.h"
#include "game/services/stats_settings.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;
using moxwork::utils::Verbosity;

StatsSettings* StatsWrapper::Settings() {
    return SettingsOnFirstUse(_settings, StatsSettings::kPath, kSender, "Can't load StatsSettings!");
}

void StatsWrapper::SetSettings(StatsSettings* aSettings) {
    _settings = aSettings;
}

IAdapter* StatsWrapper::GetAdapter(AdapterId aId) {
    for (const auto& adapter : _adapters) {
        if (adapter->Id() == aId) return adapter.get();
    }
    return nullptr;
}

// Ownership goes to _adapters, while the other lists hold plain pointers to the same objects.
// Growing the vector moves the unique_ptrs but not the adapters, so those pointers stay valid
// until ClearAdapters. A null adapter is ignored, and anything registered before Awake is dropped
// by it.
void StatsWrapper::Register(std::unique_ptr<IAdapter> aAdapter) {
    if (!aAdapter) return;
    IAdapter* adapter = aAdapter.get();
    _adapters.push_back(std::move(aAdapter));
    if (auto* tracker = dynamic_cast<ITracker*>(adapter)) _trackers.push_back(tracker);
    if (auto* currency = dynamic_cast<ICurrencyTracker*>(adapter)) _currencyTrackers.push_back(currency);
    if (auto* properties = dynamic_cast<IUserProperty*>(adapter)) _userProperties.push_back(properties);
}

void StatsWrapper::Awake() {
    _current = this;
    // A wrapper made again (a reloaded bootstrap scene) replaces the adapters instead of doubling every
    // report; the queue of early reports is kept.
    ClearAdapters();
    // The flag is static and may still be true from an earlier wrapper; clearing it makes reports
    // queue again while the new adapters start.
    _isReady = false;
    Register(std::make_unique<AmplitudeAdapter>());
    Register(std::make_unique<FacebookAdapter>());
    Register(std::make_unique<GameAnalyticsAdapter>());
    platform::StartRoutine(this, WaitForAdapters());
    for (const auto& adapter : _adapters)
        adapter->Initialize();
}

void StatsWrapper::OnDestroy() {
    // A newer wrapper may already have taken over _current, and must not be wiped by the old one
    // going away.
    if (_current.Get() == this) _current = nullptr;
}

platform::Routine StatsWrapper::WaitForAdapters() {
    // The size is read again on each pass and adapters are reached by index, so one registered
    // between frames is waited for too and cannot invalidate the loop.
    for (size_t i = 0; i < _adapters.size(); ++i) {
        while (!_adapters[i]->IsReady())
            co_await platform::NextFrame();
    }
    // Must come before ApplyPending, which returns at once while the flag is false.
    _isReady = true;
    ApplyPending();
    EventReady.Raise();
}

void StatsWrapper::ApplyPending() {
    if (!_isReady || _pendingList.empty()) return;
    std::vector<PendingItem> queued;
    queued.swap(_pendingList);
    for (const PendingItem& item : queued) {
        // A queued pair is replayed through the properties form, which every adapter sends the same way.
        if (item.properties && !item.properties->empty()) {
            Track(item.id, *item.properties);
        } else {
            Track(item.id);
        }
    }
}

void StatsWrapper::Track(const StatsEvent& aId) {
    if (!_isReady) {
        _pendingList.push_back({aId, std::nullopt});
        return;
    }
    for (ITracker* tracker : _trackers)
        tracker->Track(aId);
    A::Verbose("Sent <b>" + aId.name + "</b>.", kSender);
}

void StatsWrapper::Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue) {
    if (!_isReady) {
        // The views may point at temporary text, as they do when the header's template calls this,
        // so the queue keeps its own strings.
        _pendingList.push_back({aId, StatsProperties{{std::string(aName), std::string(aValue)}}});
        return;
    }
    for (ITracker* tracker : _trackers)
        tracker->Track(aId, aName, aValue);
    A::Verbose(Format("Sent <b>{0}</b> ({1}={2})", aId.name, aName, aValue), kSender);
}

void StatsWrapper::Track(const StatsEvent& aId, const StatsProperties& aProperties) {
    if (!_isReady) {
        _pendingList.push_back({aId, aProperties});
        return;
    }
    for (ITracker* tracker : _trackers)
        tracker->Track(aId, aProperties);
    // Sending is done by now; this only saves building text that would not be logged. Two pairs,
    // level=3 and mode=hard, would give (level=3,mode=hard).
    if (A::verbosity != Verbosity::Verbose) return;
    std::string text = "Sent <b>" + aId.name + "</b> (";
    for (size_t i = 0; i < aProperties.size(); ++i) {
        if (i > 0) text += ',';
        text += aProperties[i].first;
        text += '=';
        text += aProperties[i].second;
    }
    text += ')';
    A::Verbose(text, kSender);
}

void StatsWrapper::Spent(std::string_view aItemName, int aCost, std::string_view aCurrency) {
    for (ICurrencyTracker* tracker : _currencyTrackers)
        tracker->Spent(aItemName, aCost, aCurrency);
    A::Verbose(Format("Spent: {0} ({1}) on <b>{2}</b>.", aCost, aCurrency, aItemName), kSender);
}

void StatsWrapper::SetUserProperty(std::string_view aKey, std::string_view aValue) {
    for (IUserProperty* adapter : _userProperties)
        adapter->SetUserProperty(aKey, aValue);
    A::Verbose("SetUserProperty: `" + std::string(aKey) + "`=`" + std::string(aValue) + "`", kSender);
}

void StatsWrapper::ClearAdapters() {
    // The interface lists point into the adapters: they go first.
    _trackers.clear();
    _currencyTrackers.clear();
    _userProperties.clear();
    _adapters.clear();
}

void StatsWrapper::Reset() {
    _current = nullptr;
    _settings = nullptr;
    _isReady = false;
    ClearAdapters();
    _pendingList.clear();
}

}  // namespace quarrow
