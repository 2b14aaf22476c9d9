/*
 * Drives the banner and records both whether the game wants it and whether the layout must keep
 * room for it. Show and a finished load can come in either order; whichever comes second turns the
 * background on. Requests are unforced, so asking again while a banner is loaded or loading does
 * nothing.
 */
#include "game/services/ad_banner.h"

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/ad_id.h"
#include "game/services/ad_wrapper.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

AdBanner::AdBanner(AdWrapper* aWrapper) : AdChannel(aWrapper, AdFormat::Banner, kSender) {
    if (aWrapper) A::Log("Initialized.", kSender);
}

AdBanner& AdBanner::Request() {
    LoadFromNetwork(false);
    return *this;
}

AdBanner& AdBanner::Show() {
    const AdWrapper* wrapper = _wrapper.Get();
    if (!wrapper || !wrapper->hideBanner) A::Log("Show.", kSender);
    _isShown = true;
    if (IAdNetwork* network = Network()) {
        network->Show(_format, UnitId(), "banner");
        // If the banner is still loading, the background stays off here and LoadedHandler turns it
        // on.
        if (IsLoaded()) _isBackgroundExists = true;
    }
    return *this;
}

AdBanner& AdBanner::Hide() {
    A::Log("Hide.", kSender);
    _isBackgroundExists = false;
    _isShown = false;
    if (IAdNetwork* network = Network()) network->Hide(_format, UnitId());
    return *this;
}

AdBanner& AdBanner::Destroy() {
    _isBackgroundExists = false;
    if (IAdNetwork* network = Network()) network->Destroy(_format, UnitId());
    return *this;
}

void AdBanner::LoadedHandler() {
    LoadSucceeded();
    // Without this check a banner that finishes loading after Hide would reserve room on the
    // layout.
    if (_isShown) _isBackgroundExists = true;
}

void AdBanner::LoadFailedHandler(int aCode) {
    Track(AdId::AdBannerError, "code", Format("{0}", aCode));
    LoadFailed(aCode);
}

void AdBanner::ClickedHandler() {
    Track(AdId::AdBannerClick);
}

}  // namespace quarrow
