#pragma once
// RemoteConfig: named values and A/B tests that can change without a new build.
//
//   if (RemoteConfig::GetConfig(ConfigId::InterDebrief) == "before") ...
//   int from = RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl);
//
// Each key is authored on the component (configs) with its default; live values come from the remote
// configuration service (LocalConfigService unless another is attached) and arrive with
// EventConfigUpdate. Debug keys stand in for the service during development. Lookups are static and
// take the key as an enumeration value, whose name is the key text.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/config_item.h"
#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/runtime/routine.h"

namespace quarrow {

class IRemoteConfigService;

class RemoteConfig : public platform::Component {
    QUARROW_TYPE(RemoteConfig, platform::Component)
public:
    static constexpr const char* kSender = "[RemoteConfig]";

    // The keys, authored in the scene.
    std::vector<ConfigItem> configs;
    // Raised whenever new values arrive.
    platform::Event<> EventConfigUpdate;

    // The live instance; asserts "Not initialized yet!" when there is none.
    static RemoteConfig* Current();
    static bool IsInitialized() { return static_cast<bool>(_current); }
    // A one-shot callback for the next update (replacing an earlier one); ignored when not initialized.
    static void OnConfigUpdate(std::function<void()> aCallback);

    // The first item named aKey, or an empty item (an error is logged when initialized).
    static const ConfigItem& GetConfigItem(std::string_view aKey);
    // The service's value when it has values, else the debug key, else the default.
    static std::string GetConfig(std::string_view aKey);
    // Splits the value at aSeparator into aResult when the part count matches its length; otherwise
    // aResult keeps its values and a warning is logged.
    static void GetConfig(std::string_view aKey, char aSeparator, std::span<std::string> aResult);
    // The value as a decimal integer; -1 when it is not one.
    static int GetConfigAsInt(std::string_view aKey);
    // Splits like GetConfig; each part that is an integer replaces the default at its position.
    static void GetConfigAsInt(std::string_view aKey, char aSeparator, std::span<int> aResult);
    // The default, replaced by the service's value when it has values, replaced by the debug key.
    static std::string GetKey(std::string_view aKey);
    // The variant names of an A/B test, in order.
    static std::vector<std::string> GetKeys(std::string_view aKey);
    // The decision the test's current variant names, falling back to the default variant; null if none.
    static Decision* GetDecision(std::string_view aKey);
    static void SetDebugKey(std::string_view aKey, std::string_view aValue);
    static void ClearDebugKeys() { _debugKeys.clear(); }

    template <platform::NamedEnum T>
    static const ConfigItem& GetConfigItem(T aId) {
        return GetConfigItem(platform::EnumToName(aId));
    }
    template <platform::NamedEnum T>
    static std::string GetConfig(T aId) {
        return GetConfig(platform::EnumToName(aId));
    }
    template <platform::NamedEnum T>
    static void GetConfig(T aId, char aSeparator, std::span<std::string> aResult) {
        GetConfig(platform::EnumToName(aId), aSeparator, aResult);
    }
    template <platform::NamedEnum T>
    static int GetConfigAsInt(T aId) {
        return GetConfigAsInt(platform::EnumToName(aId));
    }
    template <platform::NamedEnum T>
    static void GetConfigAsInt(T aId, char aSeparator, std::span<int> aResult) {
        GetConfigAsInt(platform::EnumToName(aId), aSeparator, aResult);
    }
    template <platform::NamedEnum T>
    static std::string GetKey(T aId) {
        return GetKey(platform::EnumToName(aId));
    }
    template <platform::NamedEnum T>
    static std::vector<std::string> GetKeys(T aId) {
        return GetKeys(platform::EnumToName(aId));
    }
    template <platform::NamedEnum T>
    static Decision* GetDecision(T aId) {
        return GetDecision(platform::EnumToName(aId));
    }
    template <platform::NamedEnum T>
    static void SetDebugKey(T aId, std::string_view aValue) {
        SetDebugKey(platform::EnumToName(aId), aValue);
    }

    // The service values come from. Attaching another moves the live instance's subscription to it.
    static IRemoteConfigService& Service();
    static void AttachService(std::unique_ptr<IRemoteConfigService> aService);

    // Texts split like the server's lists: "3/" gives "3" and "".
    static std::vector<std::string> Split(std::string_view aText, char aSeparator);
    // A decimal integer with optional sign and surrounding white space, or false.
    static bool ParseInt(std::string_view aText, int& aOut);

    // Back to the start state: no instance, no debug keys, the local service. For tests and restarts.
    static void Reset();

    static void DeclareFields(platform::Fields<RemoteConfig>& f) { f.Add("configs", &RemoteConfig::configs); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine FetchOnNextFrame();
    void ConfigUpdatedHandler();
    void SubscribeToService();
    void UnsubscribeFromService();

    platform::Callback<> _configUpdateCallback;
    platform::Subscription _serviceSubscription;
    static inline std::map<std::string, std::string, std::less<>> _debugKeys;
    static inline platform::Ref<RemoteConfig> _current;
};

}  // namespace quarrow
