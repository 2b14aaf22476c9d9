#pragma once
// InputState: what the keyboard, the mouse and the fingers are doing in the current frame.
//
// Devices (through the event pump) and input scripts Feed events at any time; Update, once per frame
// before the game's code runs, applies the queued events and fixes the frame's view: keys held, pressed
// and released this frame, touches with their phase, position and delta, the mouse, buttons and axes.
// Queries between two Updates always see the same values.
//
// A key or finger changes at most once per frame: a key pressed and released between two frames is
// held and "down" for one frame and "up" on the next, and a tap that begins and ends between two
// frames is seen as Began, then Ended. The later events wait in the queue for the next frame, in order.
//
// Capacity is fixed up front; feeding and updating allocate nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace platform {

// What drives an axis: two keys (and two alternative keys), or the mouse's movement along x or y.
enum class AxisSource : uint8_t { Keys, MouseX, MouseY };

// A virtual axis like "Horizontal" (keys) or "Mouse X" (the mouse).
struct AxisSettings {
    std::string name{};
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    // Units per second towards the pressed direction, and back to 0 when released.
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    // Smoothed values below this magnitude read as 0.
    float dead = 0.001f;
    // Pressing the opposite direction jumps to 0 first instead of gliding through it.
    bool snap = true;
    // A mouse axis reads the pixels the mouse moved this frame times sensitivity (raw and smoothed
    // alike; the keys, gravity and snap are not used).
    AxisSource source = AxisSource::Keys;
};

class InputState {
public:
    static constexpr int kMaxFingers = 10;
    static constexpr int kMaxTouches = kMaxFingers + 1;  // the fingers and the mouse
    static constexpr int kMouseButtons = 3;
    static constexpr int kQueueCapacity = 512;

    // With the default axes "Horizontal" (Left/Right arrows, A/D), "Vertical" (Down/Up arrows, S/W),
    // "Mouse X" and "Mouse Y" (0.1 per pixel the mouse moved this frame, y up) and the default buttons
    // "Jump" (Space), "Submit" (Return), "Cancel" (Escape).
    InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Queues an event for the next Update. Application events are ignored here, except FocusLost, which
    // releases every key, button and finger (a window that loses focus hears no more releases).
    void Feed(const InputEvent& aEvent);
    // Starts an input frame of aDeltaSeconds (unscaled): applies what was fed since the last Update.
    void Update(float aDeltaSeconds);
    // Forgets everything held, queued and smoothed; axes, buttons and the screen size are kept.
    void Clear();

    // The size of the screen in pixels, set by the window (or by a headless run). Finger positions
    // arrive as fractions of it and the mouse's y is flipped against its height.
    void SetScreenSize(int aWidth, int aHeight);
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

    // Keys.
    bool GetKey(KeyCode aKey) const { return Flag(aKey, kHeld); }
    bool GetKeyDown(KeyCode aKey) const { return Flag(aKey, kPressed); }
    bool GetKeyUp(KeyCode aKey) const { return Flag(aKey, kReleased); }
    bool anyKey() const { return _heldCount > 0; }
    bool anyKeyDown() const { return _anyPressed; }

    // Named buttons, each one key or either of two keys.
    void SetButton(std::string_view aName, KeyCode aKey, KeyCode aAltKey = KeyCode::None);
    bool GetButton(std::string_view aName) const { return ButtonFlag(aName, kHeld); }
    bool GetButtonDown(std::string_view aName) const { return ButtonFlag(aName, kPressed); }
    bool GetButtonUp(std::string_view aName) const { return ButtonFlag(aName, kReleased); }

    // Axes: GetAxisRaw is -1, 0 or 1 from the keys held now; GetAxis glides towards it (see
    // AxisSettings). An unknown name reads 0 and is reported once.
    void SetAxis(const AxisSettings& aAxis);
    float GetAxis(std::string_view aName) const;
    float GetAxisRaw(std::string_view aName) const;

    // Touches of this frame in the order they began, the mouse's among them while its left button is
    // held (fingerId kMouseTouchId) unless that is switched off.
    int touchCount() const { return _touchCount; }
    const Touch& GetTouch(int aIndex) const;
    const Touch* FindTouch(int aFingerId) const;
    bool simulateTouchWithMouse() const { return _simulateTouch; }
    void SetSimulateTouchWithMouse(bool aSimulate) { _simulateTouch = aSimulate; }

    // Mouse, in screen pixels with the origin bottom-left; buttons 0 left, 1 right, 2 middle.
    Vector2 mousePosition() const { return _mousePosition; }
    bool GetMouseButton(int aButton) const { return MouseFlag(aButton, kHeld); }
    bool GetMouseButtonDown(int aButton) const { return MouseFlag(aButton, kPressed); }
    bool GetMouseButtonUp(int aButton) const { return MouseFlag(aButton, kReleased); }
    Vector2 mouseScrollDelta() const { return _scrollDelta; }
    // How far the mouse moved during the last Update's events, in screen pixels (y up).
    Vector2 mouseDelta() const { return _mouseDelta; }
    // True once the mouse has reported anything.
    bool mousePresent() const { return _mousePresent; }

    // Events waiting for the next Update, and events dropped because the queue was full.
    int queuedCount() const { return static_cast<int>(_queue.size()); }
    int64_t droppedCount() const { return _dropped; }
    // Updates run so far.
    int64_t frame() const { return _frame; }

private:
    enum : uint8_t { kHeld = 1, kPressed = 2, kReleased = 4 };
    // How a key, button or finger changed during the Update in progress.
    enum class Mark : uint8_t { Free, WentDown, WentUp, Blocked };
    static constexpr int kMouseTarget = kKeyCodeCount;
    static constexpr int kFingerTarget = kMouseTarget + kMouseButtons;
    static constexpr int kTargetCount = kFingerTarget + kMaxFingers;

    struct TouchSlot {
        Touch touch;
        Vector2 previous{0.0f};
        bool began = false;
    };
    struct Axis {
        AxisSettings settings;
        float value = 0.0f;
        float raw = 0.0f;
    };
    struct Button {
        std::string name;
        KeyCode key = KeyCode::None;
        KeyCode altKey = KeyCode::None;
    };

    bool Flag(KeyCode aKey, uint8_t aBit) const {
        const int k = static_cast<int>(aKey);
        return k > 0 && k < kKeyCodeCount && (_keys[static_cast<size_t>(k)] & aBit) != 0;
    }
    bool MouseFlag(int aButton, uint8_t aBit) const {
        return aButton >= 0 && aButton < kMouseButtons && (_mouse[static_cast<size_t>(aButton)] & aBit) != 0;
    }
    bool ButtonFlag(std::string_view aName, uint8_t aBit) const;
    // Applies a press or release to one key's or button's flags; false when it changes nothing.
    static bool SetHeld(uint8_t& aFlags, bool aDown);
    void Process(const InputEvent& aEvent);
    void Defer(const InputEvent& aEvent);
    void ReleaseEverything();
    bool SetKey(KeyCode aKey, bool aDown);
    bool SetMouseButton(int aButton, bool aDown);
    TouchSlot* FindSlot(int aFingerId);
    bool BeginTouch(int aFingerId, Vector2 aPosition);
    bool EndTouch(int aFingerId, bool aHasPosition, Vector2 aPosition, TouchPhase aPhase);
    void MoveTouch(int aFingerId, Vector2 aPosition);
    const Axis* FindAxis(std::string_view aName) const;
    const Button* FindButton(std::string_view aName) const;
    void ReportUnknown(std::string_view aWhat, std::string_view aName) const;

    int _screenWidth = 0;
    int _screenHeight = 0;
    std::array<uint8_t, kKeyCodeCount> _keys{};
    int _heldCount = 0;
    bool _anyPressed = false;
    std::array<uint8_t, kMouseButtons> _mouse{};
    Vector2 _mousePosition{0.0f};
    Vector2 _scrollDelta{0.0f};
    Vector2 _mouseDelta{0.0f};
    bool _mousePresent = false;
    bool _simulateTouch = true;
    std::array<TouchSlot, kMaxTouches> _touches{};
    int _touchCount = 0;
    std::array<Mark, kTargetCount> _marks{};
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _next;
    std::vector<Axis> _axes;
    std::vector<Button> _buttons;
    mutable std::vector<std::string> _reported;
    int64_t _dropped = 0;
    bool _droppedThisFrame = false;
    int64_t _frame = 0;
};

}  // namespace platform
