#pragma once
// IAdNetwork: the seam between the ad channels and an ad network SDK.
//
// None is attached in this game, so the channels never report an ad ready and showing only logs. An
// integration implements this interface, attaches it with AdWrapper::AttachNetwork before the wrapper
// is created, and reports what the SDK tells it back to the channels' ...Handler operations
// (AdWrapper::Interstitial().LoadedHandler(), ...), on the main thread and later than the call that
// caused them (the rewarded channel requests its first ad while it is still being made).

#include <string_view>

namespace quarrow {

enum class AdFormat : int { Interstitial = 0, Rewarded = 1, Banner = 2 };

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    // Once, when the wrapper is created, before any other call.
    virtual void Initialize(std::string_view aSdkKey, bool aDebugMode) = 0;
    // Whether an ad of that unit is loaded and can be shown now.
    virtual bool IsLoaded(AdFormat aFormat, std::string_view aUnitId) const = 0;
    // Starts loading; the result comes as LoadedHandler or LoadFailedHandler.
    virtual void Load(AdFormat aFormat, std::string_view aUnitId) = 0;
    virtual void Show(AdFormat aFormat, std::string_view aUnitId, std::string_view aPlacement) = 0;
    // Banners only.
    virtual void Hide(AdFormat aFormat, std::string_view aUnitId) = 0;
    virtual void Destroy(AdFormat aFormat, std::string_view aUnitId) = 0;
};

}  // namespace quarrow
