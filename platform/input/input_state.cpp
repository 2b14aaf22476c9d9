/*
 * Keeps the per-frame picture of keys, mouse, touches and axes. Feed only queues events; Update
 * runs the queue through Process once per frame and then derives touch phases, the mouse delta and
 * axis values. _marks limits what each key, button and finger may do in one frame, so a press and
 * a release that arrive together show up in two successive frames. Events held back for that
 * reason collect in _next, which becomes the start of the following queue. Named buttons and axes
 * are lookups on top of the key state.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {
// Stops at the target instead of passing it: from 0.9 towards 1 with a step of 0.3 the result is
// 1. The step must not be negative.
float MoveTowards(float aValue, float aTarget, float aStep) {
    if (aValue < aTarget) return std::min(aValue + aStep, aTarget);
    return std::max(aValue - aStep, aTarget);
}
bool IsFinger(int aId) {
    return aId >= 0 && aId < InputState::kMaxFingers;
}
}  // namespace

InputState::InputState() {
    _queue.reserve(kQueueCapacity);
    // Room for a full queue plus one synthetic release per key, button and finger (focus lost).
    _next.reserve(kQueueCapacity + kTargetCount);
    _axes.reserve(8);
    _buttons.reserve(8);
    // Default bindings. SetAxis and SetButton replace an entry of the same name, so an application
    // can rebind these by setting them again.
    SetAxis({.name = "Horizontal",
             .negative = KeyCode::LeftArrow,
             .positive = KeyCode::RightArrow,
             .altNegative = KeyCode::A,
             .altPositive = KeyCode::D});
    SetAxis({.name = "Vertical",
             .negative = KeyCode::DownArrow,
             .positive = KeyCode::UpArrow,
             .altNegative = KeyCode::S,
             .altPositive = KeyCode::W});
    SetAxis({.name = "Mouse X", .sensitivity = 0.1f, .source = AxisSource::MouseX});
    SetAxis({.name = "Mouse Y", .sensitivity = 0.1f, .source = AxisSource::MouseY});
    SetButton("Jump", KeyCode::Space);
    SetButton("Submit", KeyCode::Return, KeyCode::KeypadEnter);
    SetButton("Cancel", KeyCode::Escape);
}

void InputState::SetScreenSize(int aWidth, int aHeight) {
    _screenWidth = std::max(aWidth, 0);
    _screenHeight = std::max(aHeight, 0);
}

void InputState::Feed(const InputEvent& aEvent) {
    // Focus loss is the one application event that goes into the queue, because it has to release
    // what is held at its place among the other events.
    if (aEvent.IsApplicationEvent() && aEvent.kind != InputEventKind::FocusLost) return;
    // Events held back by the last Update are already in the queue and count towards the limit.
    if (static_cast<int>(_queue.size()) >= kQueueCapacity) {
        ++_dropped;
        // Warns once per frame, while _dropped counts each lost event; Update resets the flag.
        if (!_droppedThisFrame) {
            _droppedThisFrame = true;
            log::Warning(
                "[Input] more than 512 input events in one frame; the rest of this frame's are dropped");
        }
        return;
    }
    _queue.push_back(aEvent);
}

// Drops all held state at once: no key reports a release and no touch reports an end, unlike on
// focus loss. The mouse position, the bindings and the screen size stay.
void InputState::Clear() {
    _keys.fill(0);
    _mouse.fill(0);
    _heldCount = 0;
    _anyPressed = false;
    _scrollDelta = Vector2(0.0f);
    _mouseDelta = Vector2(0.0f);
    _touchCount = 0;
    _queue.clear();
    _next.clear();
    for (Axis& a : _axes) {
        a.value = 0.0f;
        a.raw = 0.0f;
    }
}

// The order matters. Last frame's leftovers go first, then the queue is processed, and the axes
// come last because they read the resulting keys and mouse delta.
void InputState::Update(float aDeltaSeconds) {
    ++_frame;
    _droppedThisFrame = false;
    const float dt = aDeltaSeconds > 0.0f ? aDeltaSeconds : 0.0f;

    // Touches that ended or were cancelled last frame are gone now; the others keep their order.
    int kept = 0;
    for (int i = 0; i < _touchCount; ++i) {
        if (_touches[static_cast<size_t>(i)].touch.IsOver()) continue;
        // Closes gaps in place: with slots for fingers 5 (over), 2 and 7, finger 2 moves to slot 0
        // and finger 7 to slot 1.
        if (kept != i) _touches[static_cast<size_t>(kept)] = _touches[static_cast<size_t>(i)];
        ++kept;
    }
    _touchCount = kept;
    for (int i = 0; i < _touchCount; ++i) {
        TouchSlot& s = _touches[static_cast<size_t>(i)];
        // The position at the end of the last frame, so the delta worked out below covers all of
        // this frame's moves together.
        s.previous = s.touch.position;
        s.began = false;
    }
    // Only the held bit survives; the pressed and released bits last a single frame.
    for (uint8_t& k : _keys)
        k &= kHeld;
    for (uint8_t& b : _mouse)
        b &= kHeld;
    _anyPressed = false;
    _scrollDelta = Vector2(0.0f);
    // Every key, button and finger may change again from here on.
    _marks.fill(Mark::Free);

    _next.clear();
    // Both values are taken before the queue runs, since Process overwrites them.
    const bool mouseWasPresent = _mousePresent;
    const Vector2 mouseBefore = _mousePosition;
    for (const InputEvent& e : _queue)
        Process(e);
    // Held-back events become the front of the next queue, ahead of whatever Feed adds, so they
    // keep their place in time.
    _queue.swap(_next);
    _next.clear();
    // The mouse's first report places it; only later ones move it.
    _mouseDelta = mouseWasPresent ? _mousePosition - mouseBefore : Vector2(0.0f);

    for (int i = 0; i < _touchCount; ++i) {
        TouchSlot& s = _touches[static_cast<size_t>(i)];
        Touch& t = s.touch;
        // A new touch reports Began with no delta, even if it also moved this frame. Its end
        // cannot be overwritten here, because the marks push an end in the same frame to the next
        // one.
        if (s.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2(0.0f);
            continue;
        }
        t.deltaPosition = t.position - s.previous;
        // A touch that is over keeps its end phase and still gets its last delta.
        if (!t.IsOver()) t.phase = t.position != s.previous ? TouchPhase::Moved : TouchPhase::Stationary;
    }

    for (Axis& a : _axes) {
        const AxisSettings& s = a.settings;
        if (s.source != AxisSource::Keys) {
            // No smoothing and no dt: the mouse delta is already an amount per frame.
            a.raw = (s.source == AxisSource::MouseX ? _mouseDelta.x : _mouseDelta.y) * s.sensitivity;
            a.value = a.raw;
            continue;
        }
        const float positive = (GetKey(s.positive) || GetKey(s.altPositive)) ? 1.0f : 0.0f;
        const float negative = (GetKey(s.negative) || GetKey(s.altNegative)) ? 1.0f : 0.0f;
        // Opposite keys held together give 0, so the value falls back by gravity as if neither
        // were down.
        a.raw = positive - negative;
        if (a.raw != 0.0f) {
            // A negative product means that the value still points the other way. With snap, a
            // switch from 0.6 to the opposite key starts at 0 instead of first working its way
            // back.
            if (s.snap && a.value * a.raw < 0.0f) a.value = 0.0f;
            a.value = MoveTowards(a.value, a.raw, s.sensitivity * dt);
        } else {
            a.value = MoveTowards(a.value, 0.0f, s.gravity * dt);
        }
    }
}

void InputState::Defer(const InputEvent& aEvent) {
    // Filling up only to the capacity keeps push_back from allocating; an event beyond that is
    // counted as dropped.
    if (_next.size() < _next.capacity()) {
        _next.push_back(aEvent);
    } else {
        ++_dropped;
    }
}

// Works in two steps: the first switch finds which key, button or finger the event is for and what
// it would change, and the second applies it if the mark allows. Wheel and focus events have no
// mark and are done within the first.
void InputState::Process(const InputEvent& aEvent) {
    enum class Change { None, Down, Up, Move };
    int target = -1;
    Change change = Change::None;
    const InputEventKind kind = aEvent.kind;
    switch (kind) {
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp: {
            const int k = static_cast<int>(aEvent.key);
            // The value is used as an index, so out-of-range keys are ignored, and 0 with them.
            if (k <= 0 || k >= kKeyCodeCount) return;
            target = k;
            change = kind == InputEventKind::KeyDown ? Change::Down : Change::Up;
            break;
        }
        case InputEventKind::MouseDown:
        case InputEventKind::MouseUp:
            if (aEvent.id < 0 || aEvent.id >= kMouseButtons) return;
            target = kMouseTarget + aEvent.id;
            change = kind == InputEventKind::MouseDown ? Change::Down : Change::Up;
            break;
        case InputEventKind::MouseMove:
            // The left button's target: the mouse's touch must not move after it ended this frame.
            target = kMouseTarget;
            change = Change::Move;
            break;
        case InputEventKind::TouchDown:
        case InputEventKind::TouchMove:
        case InputEventKind::TouchUp:
        case InputEventKind::TouchCancel:
            if (!IsFinger(aEvent.id)) return;
            target = kFingerTarget + aEvent.id;
            change = kind == InputEventKind::TouchDown   ? Change::Down
                     : kind == InputEventKind::TouchMove ? Change::Move
                                                         : Change::Up;
            break;
        case InputEventKind::MouseWheel:
            _scrollDelta += aEvent.delta;
            _mousePresent = true;
            return;
        case InputEventKind::FocusLost:
            ReleaseEverything();
            return;
        default:
            return;
    }

    Mark& mark = _marks[static_cast<size_t>(target)];
    // Down, up, down for one key in a single frame spreads over three: the first frame presses,
    // the second releases and the third presses again. Moves may follow a press at once, as they
    // change only the position.
    const bool allowed =
        change == Change::Move ? (mark == Mark::Free || mark == Mark::WentDown) : mark == Mark::Free;
    if (!allowed) {
        Defer(aEvent);
        // Once one event is held back, later ones for the same target have to wait too, or they
        // would overtake it.
        mark = Mark::Blocked;
        return;
    }

    bool changed = false;
    switch (kind) {
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            changed = SetKey(aEvent.key, kind == InputEventKind::KeyDown);
            break;
        case InputEventKind::MouseDown:
        case InputEventKind::MouseUp: {
            _mousePresent = true;
            if (aEvent.hasPosition) {
                _mousePosition = aEvent.position;
                // Only moves a touch that is already there. A press starts its touch further down.
                if (aEvent.id == 0) MoveTouch(kMouseTouchId, aEvent.position);
            }
            const bool down = kind == InputEventKind::MouseDown;
            changed = SetMouseButton(aEvent.id, down);
            // Without the check for a real change, a repeated press would start a second touch for
            // the mouse.
            if (changed && aEvent.id == 0) {
                if (down && _simulateTouch) {
                    BeginTouch(kMouseTouchId, _mousePosition);
                } else if (!down) {
                    // Does not ask for _simulateTouch, so a touch begun while simulation was on
                    // still ends after it is switched off. Without a touch, EndTouch does nothing.
                    EndTouch(kMouseTouchId, true, _mousePosition, TouchPhase::Ended);
                }
            }
            break;
        }
        case InputEventKind::MouseMove:
            _mousePresent = true;
            _mousePosition = aEvent.position;
            MoveTouch(kMouseTouchId, aEvent.position);
            break;
        case InputEventKind::TouchDown:
            if (FindSlot(aEvent.id)) {
                // A second down for a finger that is already down: take it as a move.
                MoveTouch(aEvent.id, aEvent.position);
            } else {
                changed = BeginTouch(aEvent.id, aEvent.position);
            }
            break;
        case InputEventKind::TouchMove:
            MoveTouch(aEvent.id, aEvent.position);
            break;
        case InputEventKind::TouchUp:
        case InputEventKind::TouchCancel:
            changed = EndTouch(aEvent.id, aEvent.hasPosition, aEvent.position,
                               kind == InputEventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled);
            break;
        default:
            break;
    }
    // Only a real change sets the mark. A repeated press of a held key leaves it free, so a
    // release in the same frame still takes effect.
    if (changed && change == Change::Down) mark = Mark::WentDown;
    if (changed && change == Change::Up) mark = Mark::WentUp;
}

// Releases go through Process instead of clearing the flags, so that they show up as ordinary
// releases. For a key pressed in this same frame the release is held back to the next.
void InputState::ReleaseEverything() {
    // A key still waiting in the queue (Blocked) gets its release queued behind it.
    for (int k = 1; k < kKeyCodeCount; ++k) {
        if ((_keys[static_cast<size_t>(k)] & kHeld) || _marks[static_cast<size_t>(k)] != Mark::Free) {
            Process(InputEvent::Key(false, static_cast<KeyCode>(k)));
        }
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        if ((_mouse[static_cast<size_t>(b)] & kHeld) ||
            _marks[static_cast<size_t>(kMouseTarget + b)] != Mark::Free) {
            Process(InputEvent::Mouse(InputEventKind::MouseUp, b, _mousePosition));
        }
    }
    // Covers real fingers only; the touch made from the mouse ends with the left button's release
    // above.
    for (int f = 0; f < kMaxFingers; ++f) {
        if (FindSlot(f) || _marks[static_cast<size_t>(kFingerTarget + f)] != Mark::Free) {
            Process(InputEvent::TouchEnd(InputEventKind::TouchCancel, f));
        }
    }
}

bool InputState::SetHeld(uint8_t& aFlags, bool aDown) {
    const bool held = (aFlags & kHeld) != 0;
    if (held == aDown) return false;  // a repeat, or a release of something that is not down
    // A press sets held and pressed together; a release removes held and adds released, so the two
    // edges can be told apart for the rest of the frame.
    aFlags =
        aDown ? static_cast<uint8_t>(kHeld | kPressed) : static_cast<uint8_t>((aFlags & ~kHeld) | kReleased);
    return true;
}

bool InputState::SetKey(KeyCode aKey, bool aDown) {
    // Leaving early on a repeat keeps _heldCount right: it goes up and down only with real
    // changes.
    if (!SetHeld(_keys[static_cast<size_t>(aKey)], aDown)) return false;
    if (aDown) {
        ++_heldCount;
        _anyPressed = true;
    } else {
        --_heldCount;
    }
    return true;
}

// Mouse buttons leave _heldCount and _anyPressed alone.
bool InputState::SetMouseButton(int aButton, bool aDown) {
    return SetHeld(_mouse[static_cast<size_t>(aButton)], aDown);
}

// Skips touches that are over, although they stay in the list until the next Update; FindTouch
// does return them.
InputState::TouchSlot* InputState::FindSlot(int aFingerId) {
    for (int i = 0; i < _touchCount; ++i) {
        TouchSlot& s = _touches[static_cast<size_t>(i)];
        if (s.touch.fingerId == aFingerId && !s.touch.IsOver()) return &s;
    }
    return nullptr;
}

bool InputState::BeginTouch(int aFingerId, Vector2 aPosition) {
    // With no slot free the touch is refused. The finger's later moves and its end then find no
    // slot and do nothing.
    if (_touchCount >= kMaxTouches) return false;
    TouchSlot& s = _touches[static_cast<size_t>(_touchCount++)];
    s.touch = Touch{};
    s.touch.fingerId = aFingerId;
    s.touch.phase = TouchPhase::Began;
    s.touch.position = aPosition;
    s.touch.startPosition = aPosition;
    s.previous = aPosition;
    s.began = true;
    return true;
}

bool InputState::EndTouch(int aFingerId, bool aHasPosition, Vector2 aPosition, TouchPhase aPhase) {
    TouchSlot* s = FindSlot(aFingerId);
    if (!s) return false;
    if (aHasPosition) s->touch.position = aPosition;
    // The slot is kept, so the end phase can be read until the next Update removes it.
    s->touch.phase = aPhase;
    return true;
}

void InputState::MoveTouch(int aFingerId, Vector2 aPosition) {
    if (TouchSlot* s = FindSlot(aFingerId)) s->touch.position = aPosition;
}

// The reference points into the slot array, which Update rearranges, so it should not be kept
// across frames. A bad index logs an error and gives a static default touch instead.
const Touch& InputState::GetTouch(int aIndex) const {
    if (aIndex < 0 || aIndex >= _touchCount) {
        static const Touch kNone{};
        log::Error("[Input] GetTouch(" + std::to_string(aIndex) +
                   ") outside 0..touchCount-1 (touchCount is " + std::to_string(_touchCount) + ")");
        return kNone;
    }
    return _touches[static_cast<size_t>(aIndex)].touch;
}

// Touches that ended this frame are found as well, so a caller can see how its finger finished.
const Touch* InputState::FindTouch(int aFingerId) const {
    for (int i = 0; i < _touchCount; ++i) {
        if (_touches[static_cast<size_t>(i)].touch.fingerId == aFingerId)
            return &_touches[static_cast<size_t>(i)].touch;
    }
    return nullptr;
}

void InputState::SetButton(std::string_view aName, KeyCode aKey, KeyCode aAltKey) {
    for (Button& b : _buttons) {
        if (b.name == aName) {
            b.key = aKey;
            b.altKey = aAltKey;
            return;
        }
    }
    _buttons.push_back(Button{std::string(aName), aKey, aAltKey});
}

const InputState::Button* InputState::FindButton(std::string_view aName) const {
    for (const Button& b : _buttons) {
        if (b.name == aName) return &b;
    }
    ReportUnknown("button", aName);
    return nullptr;
}

bool InputState::ButtonFlag(std::string_view aName, uint8_t aBit) const {
    const Button* b = FindButton(aName);
    // Either key is enough. An unknown name gives false after FindButton has reported it.
    return b && (Flag(b->key, aBit) || Flag(b->altKey, aBit));
}

void InputState::SetAxis(const AxisSettings& aAxis) {
    for (Axis& a : _axes) {
        if (a.settings.name == aAxis.name) {
            // Replaces only the settings; the current value carries on under the new ones.
            a.settings = aAxis;
            return;
        }
    }
    _axes.push_back(Axis{aAxis, 0.0f, 0.0f});
}

const InputState::Axis* InputState::FindAxis(std::string_view aName) const {
    for (const Axis& a : _axes) {
        if (a.settings.name == aName) return &a;
    }
    ReportUnknown("axis", aName);
    return nullptr;
}

float InputState::GetAxis(std::string_view aName) const {
    const Axis* a = FindAxis(aName);
    if (!a) return 0.0f;
    // The dead zone hides small values from the caller but leaves the stored value alone.
    // GetAxisRaw does not apply it.
    return std::fabs(a->value) < a->settings.dead ? 0.0f : a->value;
}

float InputState::GetAxisRaw(std::string_view aName) const {
    const Axis* a = FindAxis(aName);
    return a ? a->raw : 0.0f;
}

void InputState::ReportUnknown(std::string_view aWhat, std::string_view aName) const {
    // Logs a name once, so asking for it every frame does not flood the log. Buttons and axes
    // share the list: a name missing as both is reported only for whichever was asked first.
    for (const std::string& r : _reported) {
        if (r == aName) return;
    }
    _reported.emplace_back(aName);
    log::Error("[Input] no input " + std::string(aWhat) + " named '" + std::string(aName) +
               "'; set it up with InputState::Set" + (aWhat == "axis" ? "Axis" : "Button") + " first");
}

}  // namespace platform
