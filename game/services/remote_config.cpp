/*
 * Lookups find an authored item by name, then choose between the service, a debug key and the
 * default. GetConfig puts a ready service above the debug key; GetKey and GetDecision do the
 * reverse. Awake makes the component current, subscribes to the service and fetches a frame later,
 * and updates pass through ConfigUpdatedHandler to the event and the callback. The service and the
 * debug keys are static, so they outlive the component.
 */
#include "game/services/remote_config.h"

#include <charconv>

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/local_config_service.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

namespace {

// Null until Service creates the local service or AttachService supplies one. Code that must not
// create a service reads this slot directly.
std::unique_ptr<IRemoteConfigService>& ServiceSlot() {
    static std::unique_ptr<IRemoteConfigService> service;
    return service;
}

// One shared item lets lookups return a reference even when nothing matches.
const ConfigItem& EmptyItem() {
    static const ConfigItem empty;
    return empty;
}

const std::string* DebugKey(const std::map<std::string, std::string, std::less<>>& aKeys,
                            std::string_view aKey) {
    auto it = aKeys.find(aKey);
    return it != aKeys.end() ? &it->second : nullptr;
}

// What an A/B test's key selects: the default, replaced by the service's value when it has values,
// replaced in turn by the debug key (aByDebugKey tells which of them it was).
std::string SelectedKey(const ConfigItem& aItem, std::string_view aKey,
                        const std::map<std::string, std::string, std::less<>>& aDebugKeys,
                        bool& aByDebugKey) {
    aByDebugKey = false;
    if (const std::string* debug = DebugKey(aDebugKeys, aKey)) {
        aByDebugKey = true;
        return *debug;
    }
    const IRemoteConfigService& service = RemoteConfig::Service();
    return service.IsReady() ? service.GetValue(aKey, aItem.defaultValue) : aItem.defaultValue;
}

void WarnLength(const std::string& aValue) {
    A::Warning("Length of config values is not equals to server version! (value=" + aValue + ")",
               RemoteConfig::kSender);
}

}  // namespace

RemoteConfig* RemoteConfig::Current() {
    A::Assert(!_current, "Not initialized yet!", kSender);
    return _current.Get();
}

void RemoteConfig::OnConfigUpdate(std::function<void()> aCallback) {
    if (RemoteConfig* current = _current.Get()) current->_configUpdateCallback.Set(std::move(aCallback));
}

// The result refers into configs, so it must not be kept across a change to that vector.
const ConfigItem& RemoteConfig::GetConfigItem(std::string_view aKey) {
    const RemoteConfig* current = _current.Get();
    if (!current) return EmptyItem();
    for (const ConfigItem& item : current->configs) {
        if (item.name == aKey) return item;
    }
    A::Error(Format("Can't find `{0}` test! ({1})", aKey, -1), kSender);
    return EmptyItem();
}

std::string RemoteConfig::GetConfig(std::string_view aKey) {
    const ConfigItem& item = GetConfigItem(aKey);
    // A wrong kind only causes a warning here and the value is still returned, whereas GetDecision
    // returns null.
    if (item.kind != ConfigKind::Config) {
        A::Warning(Format("Requesting `{0}` as config value but it's a `{1}` value.", aKey,
                          platform::EnumToName(item.kind)),
                   kSender);
    }
    const IRemoteConfigService& service = Service();
    // A ready service ends the search: for a key it lacks it hands back the default passed in, and
    // the debug key is not consulted.
    if (service.IsReady()) return service.GetValue(aKey, item.defaultValue);
    if (const std::string* debug = DebugKey(_debugKeys, aKey)) return *debug;
    return item.defaultValue;
}

// There is at least one part, even for empty text, and empty parts are kept: "1//20" split at '/'
// gives "1", "" and "20".
std::vector<std::string> RemoteConfig::Split(std::string_view aText, char aSeparator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = aText.find(aSeparator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(aText.substr(start));
            return parts;
        }
        parts.emplace_back(aText.substr(start, at - start));
        start = at + 1;
    }
}

// aOut changes only on success, so callers can preload a default. " +7 " gives 7, while "+-7"
// keeps its plus sign and is refused.
bool RemoteConfig::ParseInt(std::string_view aText, int& aOut) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const size_t first = aText.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return false;
    aText = aText.substr(first, aText.find_last_not_of(kSpace) - first + 1);
    // from_chars takes a minus sign but not a plus sign.
    if (aText.size() > 1 && aText[0] == '+' && aText[1] != '-') aText.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), value, 10);
    // The number must use up the whole text, so "12px" fails, as does a number too large for an
    // int.
    if (error != std::errc() || end != aText.data() + aText.size()) return false;
    aOut = value;
    return true;
}

void RemoteConfig::GetConfig(std::string_view aKey, char aSeparator, std::span<std::string> aResult) {
    const std::string value = GetConfig(aKey);
    std::vector<std::string> parts = Split(value, aSeparator);
    if (parts.size() != aResult.size()) {
        WarnLength(value);
        return;
    }
    for (size_t i = 0; i < parts.size(); ++i)
        aResult[i] = std::move(parts[i]);
}

int RemoteConfig::GetConfigAsInt(std::string_view aKey) {
    int value = 0;
    // A configured "-1" cannot be told apart from text that is not a number.
    return ParseInt(GetConfig(aKey), value) ? value : -1;
}

void RemoteConfig::GetConfigAsInt(std::string_view aKey, char aSeparator, std::span<int> aResult) {
    const std::string value = GetConfig(aKey);
    const std::vector<std::string> parts = Split(value, aSeparator);
    if (parts.size() != aResult.size()) {
        WarnLength(value);
        return;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        int number = 0;
        if (ParseInt(parts[i], number)) aResult[i] = number;
    }
}

std::string RemoteConfig::GetKey(std::string_view aKey) {
    bool byDebugKey = false;
    // The item's kind is not checked. Without an instance the default comes from the empty item,
    // but a debug key or a ready service still applies.
    return SelectedKey(GetConfigItem(aKey), aKey, _debugKeys, byDebugKey);
}

std::vector<std::string> RemoteConfig::GetKeys(std::string_view aKey) {
    std::vector<std::string> keys;
    if (!IsInitialized()) return keys;
    for (const DecisionItem& decision : GetConfigItem(aKey).decisions)
        keys.push_back(decision.key);
    return keys;
}

Decision* RemoteConfig::GetDecision(std::string_view aKey) {
    if (!IsInitialized()) return nullptr;
    const ConfigItem& item = GetConfigItem(aKey);
    if (item.kind != ConfigKind::ABTest) {
        A::Warning(Format("Requesting `{0}` as ABTest value but it's a `{1}` value.", aKey,
                          platform::EnumToName(item.kind)),
                   kSender);
        return nullptr;
    }
    bool byDebugKey = false;
    std::string key = SelectedKey(item, aKey, _debugKeys, byDebugKey);
    A::Verbose("Select decision `" + key + (byDebugKey ? "` by debug key." : "`."), kSender);
    auto find = [&item](const std::string& aDecisionKey) -> const DecisionItem* {
        for (const DecisionItem& d : item.decisions) {
            if (d.key == aDecisionKey) return &d;
        }
        return nullptr;
    };
    // A matching variant ends the search even if its decision is null; the default is tried only
    // when no variant has the selected name.
    if (const DecisionItem* found = find(key)) return found->decision.Get();
    A::Warning("Can't find `" + key + "` decision! Try to select default decision.", kSender);
    key = item.defaultValue;
    if (const DecisionItem* found = find(key)) {
        A::Verbose("Selected default `" + key + "` decision.", kSender);
        return found->decision.Get();
    }
    return nullptr;
}

void RemoteConfig::SetDebugKey(std::string_view aKey, std::string_view aValue) {
    // The map's transparent comparison accepts a string_view, so a key string is built only for a
    // new entry.
    auto it = _debugKeys.find(aKey);
    if (it != _debugKeys.end()) {
        it->second = aValue;
    } else {
        _debugKeys.emplace(std::string(aKey), std::string(aValue));
    }
    A::Log(Format("Set debug key `{0}` for `{1}` test.", aValue, aKey), kSender);
}

IRemoteConfigService& RemoteConfig::Service() {
    std::unique_ptr<IRemoteConfigService>& slot = ServiceSlot();
    // Also runs after Reset or after a null service was attached, so callers get a valid
    // reference.
    if (!slot) slot = std::make_unique<LocalConfigService>();
    return *slot;
}

void RemoteConfig::AttachService(std::unique_ptr<IRemoteConfigService> aService) {
    RemoteConfig* current = _current.Get();
    // Must come before the swap, which destroys the old service together with its event.
    // Subscribing afterwards reaches the new service. Nothing is fetched here, so the new
    // service's values arrive only once its Fetch is called.
    if (current) current->UnsubscribeFromService();
    ServiceSlot() = std::move(aService);
    if (current) current->SubscribeToService();
}

void RemoteConfig::SubscribeToService() {
    // The handler captures this, so OnDestroy has to unsubscribe before the component goes away.
    _serviceSubscription = Service().EventUpdated.Subscribe([this] { ConfigUpdatedHandler(); });
}

void RemoteConfig::UnsubscribeFromService() {
    // Checks the slot instead of calling Service, which would create a service merely to
    // unsubscribe from it.
    if (ServiceSlot()) ServiceSlot()->EventUpdated.Unsubscribe(_serviceSubscription);
    _serviceSubscription = {};
}

void RemoteConfig::Awake() {
    // The latest component to awake becomes the current one.
    _current = this;
    A::Log("Initialized.", kSender);
    SubscribeToService();
    // Values are asked for on the next frame, so that everything created with the start scene has had
    // its first frame, and so its chance to subscribe, before the first update arrives.
    platform::StartRoutine(this, FetchOnNextFrame());
}

void RemoteConfig::OnDestroy() {
    UnsubscribeFromService();
    // Cleared only if still pointing here, so destroying an older component leaves a newer one
    // current.
    if (_current.Get() == this) _current = nullptr;
}

platform::Routine RemoteConfig::FetchOnNextFrame() {
    co_await platform::NextFrame();
    // The service is looked up after the wait, so one attached in the meantime is the one asked.
    Service().Fetch();
}

void RemoteConfig::ConfigUpdatedHandler() {
    A::Verbose("Got configuration from GA.", kSender);
    A::Verbose("JSON: " + Service().GetContent(), kSender);
    // Event subscribers are notified before the one-shot callback is invoked.
    EventConfigUpdate.Raise();
    _configUpdateCallback.Invoke();
}

void RemoteConfig::Reset() {
    _current = nullptr;
    _debugKeys.clear();
    // The next Service call creates a fresh local service, which is not ready until fetched, so
    // lookups use debug keys and defaults until then.
    ServiceSlot().reset();
}

}  // namespace quarrow
