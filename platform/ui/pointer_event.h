#pragma once
// Pointer reports of the UI: what a component on a widget hears when a finger or the mouse goes over
// it, presses, releases, clicks or drags. A pressed widget keeps the touch (it hears the drags and the
// release wherever the finger goes) until it is released.

#include "platform/core/math.h"

namespace platform {

class Widget;

struct PointerEvent {
    // The touch's finger id (kMouseTouchId for the mouse).
    int touchId = 0;
    // Screen pixels, origin bottom left.
    Vector2 position{0.0f};
    // Movement since the previous report, in screen pixels (drags).
    Vector2 delta{0.0f};
    // The widget that was hit (or that holds the touch).
    Widget* widget = nullptr;
};

// Implemented by components that want pointer reports; all hooks are optional.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerOver(const PointerEvent& /*aEvent*/) {}
    virtual void OnPointerOut(const PointerEvent& /*aEvent*/) {}
    virtual void OnPointerPress(const PointerEvent& /*aEvent*/) {}
    virtual void OnPointerRelease(const PointerEvent& /*aEvent*/) {}
    virtual void OnPointerClick(const PointerEvent& /*aEvent*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*aEvent*/) {}
};

}  // namespace platform
