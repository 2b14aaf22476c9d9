#pragma once
// The process-wide reports of pause, focus and quit.
//
// The window layer, the main loop and the signal bridge report what happens to the application; the
// game subscribes to the events. Everything runs on the main thread.
//
// The application is paused while at least one reason holds: the window lost focus, it is minimised, the
// process is being suspended (Ctrl+Z), or it is shutting down. EventPause(true) is raised when the first
// reason starts and EventPause(false) when the last one ends, so a window that is minimised and loses
// focus pauses once. Subscribers of EventPause are where the game writes its saves, which is why the main
// loop reports the Quitting reason once it has decided to stop, before anything is torn down; the start
// of Quitting raises EventPause(true) even when the application is paused already, because the game may
// have gone on changing since that first pause.

#include "platform/core/event.h"

namespace platform {

enum class PauseReason : int { FocusLost = 0, Minimised = 1, Suspended = 2, Quitting = 3 };

class AppEvents {
public:
    // (paused) when the application stops or starts running in the foreground.
    static inline Event<bool> EventPause;
    // (paused) right after every EventPause, once all its handlers have run: for what must come after
    // the game's own pause handling, such as flushing the preference store to disk.
    static inline Event<bool> EventAfterPause;
    // (focused) when the window gains or loses the input focus.
    static inline Event<bool> EventFocus;
    // When the user or the system asks the game to quit (window closed, SIGTERM, Ctrl+C, ...). A request,
    // not the end: the main loop decides when to stop.
    static inline Event<> EventQuitRequested;

    // Raising functions for the window layer, the main loop and the signal bridge. Each raises only on a
    // change; a focus change also starts or ends the FocusLost pause reason.
    static void ReportFocus(bool aFocused);
    static void ReportPause(PauseReason aReason, bool aActive);
    // Raises EventQuitRequested on every request; IsQuitRequested stays true from the first one on.
    static void RequestQuit();

    static bool IsPaused() { return S().reasons != 0; }
    static bool IsPausedFor(PauseReason aReason) { return (S().reasons & Bit(aReason)) != 0; }
    static bool IsFocused() { return S().focused; }
    static bool IsQuitRequested() { return S().quitRequested; }

    // Back to the start state (focused, running, no quit asked) without raising anything; subscribers
    // are kept. For tests and restarts of the runtime.
    static void Reset() { S() = State{}; }

private:
    struct State {
        unsigned reasons = 0;
        bool focused = true;
        bool quitRequested = false;
    };
    static unsigned Bit(PauseReason aReason) { return 1u << static_cast<int>(aReason); }
    static State& S() {
        static State state;
        return state;
    }
};

}  // namespace platform
