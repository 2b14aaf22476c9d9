#pragma once
// EventPump: the one place that takes events from SDL.
//
// Once per frame, in the Input phase, Poll takes every pending SDL event and turns it into what the rest
// of the engine listens to: device events go into the input state, window events go to whoever
// subscribed to EventWindow (the window module), and focus, minimise and quit reports are raised here and
// passed on to AppEvents. Input scripts enter through Dispatch, exactly where translated device events
// do, so a scripted tap and a real one take the same path.
//
// Without SDL's event subsystem (a headless run) Poll does nothing and only Dispatch feeds input.

#include <cstdint>
#include <string_view>

#include "platform/core/event.h"
#include "platform/input/input_event.h"
#include "platform/input/window_event.h"

union SDL_Event;

namespace platform {

class InputState;

class EventPump {
public:
    // The process-wide pump.
    static EventPump& Current();

    // Starts SDL's event subsystem (not video). Call it before SDL video starts (before the window is
    // made): it tells SDL to leave SIGINT and SIGTERM to the signal bridge. False, with the reason
    // logged, when SDL refuses.
    bool Init();
    // Stops what Init started.
    void Shutdown();
    bool initialised() const { return _initialised; }

    // Takes every pending SDL event; nothing when SDL's event subsystem is not running.
    void Poll(InputState& aInput);
    // Device and application events from anywhere (the SDL translation, input scripts): raises
    // EventDispatched, then feeds input events to aInput or raises the application reports.
    void Dispatch(const InputEvent& aEvent, InputState& aInput);

    // Window points to screen pixels for mouse positions (the window module sets it on high-DPI
    // screens, where the drawable has more pixels than the window has points). Default 1.
    void SetPixelsPerPoint(float aScale) { _pixelsPerPoint = aScale > 0.0f ? aScale : 1.0f; }
    float pixelsPerPoint() const { return _pixelsPerPoint; }

    bool focused() const { return _focused; }
    bool minimised() const { return _minimised; }
    // Fingers and focus back to the start; subscribers are kept (tests, restarts).
    void Reset();

    // Every SDL event as it is taken, before it is translated (for the debug console).
    Event<const SDL_Event&> EventSdl;
    // Window events; a size change has already been given to the input state as its screen size, so a
    // handler that knows better (high-DPI) can overwrite it.
    Event<const WindowEvent&> EventWindow;
    // Every event that goes through Dispatch (the input recorder writes these).
    Event<const InputEvent&> EventDispatched;
    // (focused) on a change of the window's input focus.
    Event<bool> EventFocusChanged;
    // (minimised) when the window is minimised or restored, or the app goes to or comes back from the
    // background.
    Event<bool> EventMinimisedChanged;
    // The window was closed, or the system asks the game to end.
    Event<> EventQuitRequested;
    // A console line from an input script (the program runs it through its console registry). The text
    // is valid during the call only.
    Event<std::string_view> EventConsoleLine;

private:
    EventPump() = default;
    void Handle(const SDL_Event& aEvent, InputState& aInput);
    int FingerSlot(int64_t aDevice, int64_t aFinger, bool aAllocate);

    struct Finger {
        int64_t device = 0;
        int64_t finger = 0;
        bool used = false;
    };
    Finger _fingers[10];
    float _pixelsPerPoint = 1.0f;
    bool _initialised = false;
    bool _focused = true;
    bool _minimised = false;
};

}  // namespace platform
