#pragma once
// One thing that happened to an input device or to the application, before it is applied to the input
// state. The SDL event pump and input scripts both produce these, so that a script drives exactly the
// paths a real device does.

#include <cstdint>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace platform {

enum class InputEventKind : uint8_t {
    KeyDown,
    KeyUp,
    // id: the finger id (0..9); position in screen pixels (bottom-left origin).
    TouchDown,
    TouchMove,
    // An up or cancel may come without a position (hasPosition false): the touch keeps its last one.
    TouchUp,
    TouchCancel,
    // id: the mouse button (0 left, 1 right, 2 middle); position in screen pixels.
    MouseDown,
    MouseUp,
    MouseMove,
    // delta: wheel steps (x right, y away from the user).
    MouseWheel,
    // The application, not a device: handled by the event pump.
    FocusGained,
    FocusLost,
    Minimised,
    Restored,
    QuitRequested,
    // text: a line for the debug console's command registry, run as if typed there (input scripts'
    // "console LINE"). Handled by whoever listens to the event pump's EventConsoleLine.
    ConsoleLine
};

struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    KeyCode key = KeyCode::None;
    int id = 0;
    bool hasPosition = false;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    // The console line of a ConsoleLine event; it points into its script and is valid only while the
    // event is dispatched.
    std::string_view text{};

    static InputEvent Key(bool aDown, KeyCode aKey) {
        InputEvent e = Of(aDown ? InputEventKind::KeyDown : InputEventKind::KeyUp);
        e.key = aKey;
        return e;
    }
    static InputEvent Touch(InputEventKind aKind, int aFingerId, Vector2 aPosition) {
        return At(aKind, aFingerId, aPosition);
    }
    static InputEvent TouchEnd(InputEventKind aKind, int aFingerId) { return Of(aKind, aFingerId); }
    static InputEvent Mouse(InputEventKind aKind, int aButton, Vector2 aPosition) {
        return At(aKind, aButton, aPosition);
    }
    static InputEvent Wheel(Vector2 aDelta) {
        InputEvent e = Of(InputEventKind::MouseWheel);
        e.delta = aDelta;
        return e;
    }
    static InputEvent App(InputEventKind aKind) { return Of(aKind); }
    static InputEvent Console(std::string_view aLine) {
        InputEvent e = Of(InputEventKind::ConsoleLine);
        e.text = aLine;
        return e;
    }

    bool IsApplicationEvent() const { return kind >= InputEventKind::FocusGained; }

private:
    static InputEvent Of(InputEventKind aKind, int aId = 0) {
        InputEvent e;
        e.kind = aKind;
        e.id = aId;
        return e;
    }
    static InputEvent At(InputEventKind aKind, int aId, Vector2 aPosition) {
        InputEvent e = Of(aKind, aId);
        e.hasPosition = true;
        e.position = aPosition;
        return e;
    }
};

}  // namespace platform
