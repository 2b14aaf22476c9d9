#pragma once
// AdBanner: the banner strip shown during play.

#include "game/services/ad_channel.h"

namespace quarrow {

class AdBanner final : public AdChannel {
public:
    static constexpr const char* kSender = "[AdBanner]";

    explicit AdBanner(AdWrapper* aWrapper);

    // Whether a banner is on screen (the layout keeps room behind it). Never true without a network.
    bool IsBackground() const { return _isBackgroundExists; }

    AdBanner& Request();
    AdBanner& Show();
    AdBanner& Hide();
    AdBanner& Destroy();

    // Reports of the ad network.
    void LoadedHandler();
    void LoadFailedHandler(int aCode);
    void ClickedHandler();

protected:
    void Reload() override { Request(); }

private:
    bool _isBackgroundExists = false;
    // Show was asked for (and not Hide since): a banner that loads later appears.
    bool _isShown = false;
};

}  // namespace quarrow
