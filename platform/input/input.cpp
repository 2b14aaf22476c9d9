/*
 * Keeps one process-wide pointer to the input state that queries read, with an idle state behind
 * it so that they need no null check.
 */
#include "platform/input/input.h"

#include <utility>

namespace platform {
namespace {
struct Facade {
    InputState empty;
    InputState* current = nullptr;
    std::function<Vector2(Vector2)> screenToUi;
};
Facade& F() {
    static Facade facade;
    return facade;
}
}  // namespace

// The state is borrowed, not owned: it must outlive its time here, or be replaced with null first.
void Input::SetCurrent(InputState* aState) {
    F().current = aState;
}

InputState& Input::current() {
    Facade& f = F();
    return f.current ? *f.current : f.empty;
}

Vector2 Input::pointerPosition() {
    const InputState& s = current();
    if (s.touchCount() > 0) return s.GetTouch(0).position;
    return s.mousePosition();
}

void Input::SetScreenToUi(std::function<Vector2(Vector2)> aConvert) {
    F().screenToUi = std::move(aConvert);
}

Vector2 Input::ScreenToUi(Vector2 aScreenPoint) {
    const Facade& f = F();
    return f.screenToUi ? f.screenToUi(aScreenPoint) : aScreenPoint;
}

}  // namespace platform
