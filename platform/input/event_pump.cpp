/*
 * Drains SDL's event queue, translates each event into an InputEvent or a WindowEvent, and passes
 * it on. Control runs from Poll through Handle, which does the translation, to Dispatch, which
 * raises EventDispatched and then either feeds the input state or raises an application report.
 * Scripted events start at Dispatch and so skip the SDL half. The finger table, the pixel scale
 * and the focus and minimise flags persist between polls, and the two flags turn repeated reports
 * into single changes.
 */
#include "platform/input/event_pump.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/input/sdl_keys.h"
#include "platform/system/app_events.h"

namespace platform {
namespace {
// The header sizes _fingers with a plain 10, while the loops here run to kMaxFingers. Were the
// constant larger, they would run past the table.
static_assert(InputState::kMaxFingers == 10, "the pump's finger table holds InputState::kMaxFingers fingers");

// Kinds without a case become Other, and Handle still raises EventWindow for those.
WindowEventKind WindowKind(uint8_t aSdlKind) {
    switch (aSdlKind) {
        case SDL_WINDOWEVENT_SHOWN:
            return WindowEventKind::Shown;
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowEventKind::Hidden;
        case SDL_WINDOWEVENT_EXPOSED:
            return WindowEventKind::Exposed;
        case SDL_WINDOWEVENT_MOVED:
            return WindowEventKind::Moved;
        case SDL_WINDOWEVENT_RESIZED:
            return WindowEventKind::Resized;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowEventKind::SizeChanged;
        case SDL_WINDOWEVENT_MINIMIZED:
            return WindowEventKind::Minimised;
        case SDL_WINDOWEVENT_MAXIMIZED:
            return WindowEventKind::Maximised;
        case SDL_WINDOWEVENT_RESTORED:
            return WindowEventKind::Restored;
        case SDL_WINDOWEVENT_ENTER:
            return WindowEventKind::MouseEntered;
        case SDL_WINDOWEVENT_LEAVE:
            return WindowEventKind::MouseLeft;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowEventKind::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return WindowEventKind::FocusLost;
        case SDL_WINDOWEVENT_CLOSE:
            return WindowEventKind::CloseRequested;
        default:
            return WindowEventKind::Other;
    }
}
}  // namespace

EventPump& EventPump::Current() {
    static EventPump pump;
    return pump;
}

bool EventPump::Init() {
    if (_initialised) return true;
    // The signal bridge owns SIGINT and SIGTERM; SDL would otherwise turn them into quit events itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Real touches only: a mouse must not show up as a second, synthetic finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A refusal leaves _initialised false, so a later Init tries again and Shutdown does nothing.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log::Error(std::string("[Input] SDL refused to start its event subsystem: ") + SDL_GetError() +
                   "; keys, mouse and touches will not be read");
        return false;
    }
    _initialised = true;
    return true;
}

// SDL counts the starts of a subsystem, so the flag matters: it gives back exactly the one start
// Init made and leaves starts made elsewhere, such as by SDL video, in force.
void EventPump::Shutdown() {
    if (!_initialised) return;
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    _initialised = false;
}

// Restores the flags silently, without raising the change events. The pixel scale returns to 1 as
// well, so a high-DPI window has to set it again. _initialised is left alone, because SDL keeps
// running.
void EventPump::Reset() {
    for (Finger& f : _fingers)
        f = Finger{};
    _focused = true;
    _minimised = false;
    _pixelsPerPoint = 1.0f;
}

void EventPump::Poll(InputState& aInput) {
    // Asks SDL rather than _initialised, so events are also taken when something other than Init
    // started the subsystem.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // Raised before Handle, so listeners also see events the translation drops, such as key
        // repeats.
        EventSdl.Raise(e);
        Handle(e, aInput);
    }
}

// Maps SDL's device and finger pair to a small, stable number. With fingers on 0, 1 and 2, lifting
// the second frees 1; the next finger down gets 1 while the third keeps 2. Returns -1 when the
// pair is unknown and aAllocate is false, or when every slot is taken.
int EventPump::FingerSlot(int64_t aDevice, int64_t aFinger, bool aAllocate) {
    for (int i = 0; i < InputState::kMaxFingers; ++i) {
        const Finger& f = _fingers[i];
        if (f.used && f.device == aDevice && f.finger == aFinger) return i;
    }
    if (!aAllocate) return -1;
    // The lowest free number, as phones number their touches.
    for (int i = 0; i < InputState::kMaxFingers; ++i) {
        if (!_fingers[i].used) {
            _fingers[i] = Finger{aDevice, aFinger, true};
            return i;
        }
    }
    return -1;
}

// Translates one SDL event. The screen size is read afresh for each event, so a size change
// earlier in the same poll already applies to the positions that follow it.
void EventPump::Handle(const SDL_Event& aEvent, InputState& aInput) {
    const float width = static_cast<float>(aInput.screenWidth());
    const float height = static_cast<float>(aInput.screenHeight());
    // Scales window points to pixels and flips y, since SDL counts down from the top. At a height
    // of 1080 and a scale of 2, the point (100, 40) becomes (200, 1000).
    auto mousePixels = [&](int aX, int aY) {
        return Vector2(static_cast<float>(aX) * _pixelsPerPoint,
                       height - static_cast<float>(aY) * _pixelsPerPoint);
    };
    // Fingers arrive as fractions of the window, y down.
    auto fingerPixels = [&](float aX, float aY) { return Vector2(aX * width, (1.0f - aY) * height); };

    switch (aEvent.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is dropped, so a held key gives one KeyDown and not a
            // stream of them.
            if (aEvent.key.repeat != 0) return;
            const KeyCode key = KeyFromScancode(aEvent.key.keysym.scancode);
            if (key == KeyCode::None) return;
            Dispatch(InputEvent::Key(aEvent.type == SDL_KEYDOWN, key), aInput);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also report their fingers as a mouse; those arrive as fingers already.
            if (aEvent.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = MouseButtonIndex(aEvent.button.button);
            if (button < 0) return;
            Dispatch(InputEvent::Mouse(aEvent.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown
                                                                          : InputEventKind::MouseUp,
                                       button, mousePixels(aEvent.button.x, aEvent.button.y)),
                     aInput);
            return;
        }
        case SDL_MOUSEMOTION:
            if (aEvent.motion.which == SDL_TOUCH_MOUSEID) return;
            Dispatch(InputEvent::Mouse(InputEventKind::MouseMove, 0,
                                       mousePixels(aEvent.motion.x, aEvent.motion.y)),
                     aInput);
            return;
        case SDL_MOUSEWHEEL: {
            if (aEvent.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its steps with the opposite sign; multiplying by -1 undoes
            // that, so -1.5 becomes 1.5.
            const float flip = aEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Dispatch(InputEvent::Wheel(Vector2(aEvent.wheel.preciseX, aEvent.wheel.preciseY) * flip), aInput);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = aEvent.type == SDL_FINGERDOWN;
            // Only a finger coming down may claim a slot; a motion or an up must find the one it
            // already has.
            const int id = FingerSlot(aEvent.tfinger.touchId, aEvent.tfinger.fingerId, down);
            if (id < 0) return;  // an eleventh finger, or one that was never seen coming down
            const Vector2 p = fingerPixels(aEvent.tfinger.x, aEvent.tfinger.y);
            if (aEvent.type == SDL_FINGERUP) {
                // The slot is freed before the dispatch, but the event still carries its number,
                // so the release reaches the right touch.
                _fingers[id].used = false;
                Dispatch(InputEvent::Touch(InputEventKind::TouchUp, id, p), aInput);
            } else {
                Dispatch(
                    InputEvent::Touch(down ? InputEventKind::TouchDown : InputEventKind::TouchMove, id, p),
                    aInput);
            }
            return;
        }
        case SDL_WINDOWEVENT: {
            const WindowEvent w{WindowKind(aEvent.window.event), aEvent.window.windowID, aEvent.window.data1,
                                aEvent.window.data2};
            switch (w.kind) {
                case WindowEventKind::SizeChanged:
                    // The product is cut to whole pixels: 801 points at a scale of 1.5 give 1201.
                    aInput.SetScreenSize(static_cast<int>(static_cast<float>(w.data1) * _pixelsPerPoint),
                                         static_cast<int>(static_cast<float>(w.data2) * _pixelsPerPoint));
                    break;
                case WindowEventKind::FocusGained:
                    Dispatch(InputEvent::App(InputEventKind::FocusGained), aInput);
                    break;
                case WindowEventKind::FocusLost:
                    Dispatch(InputEvent::App(InputEventKind::FocusLost), aInput);
                    break;
                case WindowEventKind::Minimised:
                    Dispatch(InputEvent::App(InputEventKind::Minimised), aInput);
                    break;
                // Maximising a minimised window also brings it back, so it counts as a restore. If
                // the window was not minimised, Dispatch drops the report as no change.
                case WindowEventKind::Restored:
                case WindowEventKind::Maximised:
                    Dispatch(InputEvent::App(InputEventKind::Restored), aInput);
                    break;
                default:
                    break;
            }
            // Raised after the switch, so a handler that sets its own screen size has the last
            // word.
            EventWindow.Raise(w);
            return;
        }
        // Going to the background shares the minimise path, so if the window reports the same
        // change too, the second report is dropped.
        case SDL_APP_DIDENTERBACKGROUND:
            Dispatch(InputEvent::App(InputEventKind::Minimised), aInput);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            Dispatch(InputEvent::App(InputEventKind::Restored), aInput);
            return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Dispatch(InputEvent::App(InputEventKind::QuitRequested), aInput);
            return;
        default:
            return;
    }
}

// EventDispatched comes first and without filtering, so listeners also get reports that turn out
// to change nothing.
void EventPump::Dispatch(const InputEvent& aEvent, InputState& aInput) {
    EventDispatched.Raise(aEvent);
    switch (aEvent.kind) {
        case InputEventKind::FocusGained:
        case InputEventKind::FocusLost: {
            const bool focused = aEvent.kind == InputEventKind::FocusGained;
            // The flag starts true, so a FocusGained at startup raises nothing until focus has
            // been lost once.
            if (focused == _focused) return;
            // Stored before the events are raised, so a handler that asks focused() gets the new
            // value.
            _focused = focused;
            // Whatever was held when the focus went will never report its release.
            if (!focused) aInput.Feed(aEvent);
            EventFocusChanged.Raise(focused);
            AppEvents::ReportFocus(focused);
            return;
        }
        case InputEventKind::Minimised:
        case InputEventKind::Restored: {
            const bool minimised = aEvent.kind == InputEventKind::Minimised;
            if (minimised == _minimised) return;
            _minimised = minimised;
            EventMinimisedChanged.Raise(minimised);
            AppEvents::ReportPause(PauseReason::Minimised, minimised);
            return;
        }
        case InputEventKind::QuitRequested:
            EventQuitRequested.Raise();
            AppEvents::RequestQuit();
            return;
        case InputEventKind::ConsoleLine:
            // Without this check the line would vanish with no sign that nobody took it.
            if (EventConsoleLine.Empty()) {
                log::Warning("[Input] nothing runs console lines here; dropped: \"" +
                             std::string(aEvent.text) + "\"");
                return;
            }
            EventConsoleLine.Raise(aEvent.text);
            return;
        // Key, touch, mouse and wheel events end here, in the input state.
        default:
            aInput.Feed(aEvent);
            return;
    }
}

}  // namespace platform
