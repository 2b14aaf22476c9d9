#pragma once
// AdInterstitial: the full-screen ad between levels.

#include <functional>
#include <string>
#include <string_view>

#include "game/services/ad_channel.h"
#include "game/services/inter_place.h"

namespace quarrow {

class AdInterstitial final : public AdChannel {
public:
    static constexpr const char* kSender = "[AdInterstitial]";
    using Handler = std::function<void()>;

    explicit AdInterstitial(AdWrapper* aWrapper);

    // A loaded ad, outside the pacing gap when pacing is on. Never true without an ad network.
    bool IsReady() const;
    // Unscaled game time of the last ad shown; -1 until one has been shown.
    double LastInterstitialTime() const { return _lastInterstitialTime; }
    const std::string& PlaceName() const { return _placeName; }

    // Loads an ad unless one is loaded or loading (aForce: load all the same). No effect without a
    // network.
    AdInterstitial& Request(bool aForce);
    AdInterstitial& Show(std::string_view aPlaceName);
    AdInterstitial& Show() { return Show("Unnamed"); }
    AdInterstitial& Show(InterPlace aPlace);

    // Each replaces the one stored callback of its kind; callbacks stay until replaced or cleared.
    AdInterstitial& OnReady(Handler aCallback);
    AdInterstitial& OnOpened(Handler aCallback);
    AdInterstitial& OnClosed(Handler aCallback);
    AdInterstitial& ClearCallbacks();

    // Reports of the ad network.
    void LoadedHandler();
    void LoadFailedHandler(int aCode);
    void DisplayedHandler();
    // The ad could not be shown: it is tracked, and the closed callback runs so that the game goes on.
    void DisplayFailedHandler(int aCode);
    void ClickedHandler();
    void HiddenHandler();

protected:
    void Reload() override { Request(false); }

private:
    bool IsOutsidePacingGap() const;

    std::string _placeName;
    double _lastInterstitialTime = -1.0;
    Handler _readyCallback;
    Handler _openedCallback;
    Handler _closedCallback;
};

}  // namespace quarrow
