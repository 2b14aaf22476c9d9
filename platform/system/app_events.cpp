/*
 * Keeps pause reasons as bits in one shared state and raises events when the combined result
 * changes.
 */
#include "platform/system/app_events.h"

namespace platform {

void AppEvents::ReportFocus(bool aFocused) {
    State& s = S();
    if (s.focused == aFocused) return;
    // Stored before raising, so handlers that ask IsFocused see the new value.
    s.focused = aFocused;
    EventFocus.Raise(aFocused);
    ReportPause(PauseReason::FocusLost, !aFocused);
}

void AppEvents::ReportPause(PauseReason aReason, bool aActive) {
    State& s = S();
    const bool wasPaused = s.reasons != 0;
    const bool wasQuitting = (s.reasons & Bit(PauseReason::Quitting)) != 0;
    if (aActive) {
        s.reasons |= Bit(aReason);
    } else {
        s.reasons &= ~Bit(aReason);
    }
    const bool paused = s.reasons != 0;
    // Quitting while minimised leaves paused true, yet still raises; a repeated Quitting report
    // does not.
    const bool lastCall = aReason == PauseReason::Quitting && aActive && !wasQuitting;
    if (paused != wasPaused || lastCall) {
        EventPause.Raise(paused);
        EventAfterPause.Raise(paused);
    }
}

void AppEvents::RequestQuit() {
    S().quitRequested = true;
    EventQuitRequested.Raise();
}

}  // namespace platform
