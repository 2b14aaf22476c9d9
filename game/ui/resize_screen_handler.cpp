#include "game/ui/resize_screen_handler.h"

#include "framework/utils/a.h"
#include "platform/render/screen.h"

namespace quarrow {

using moxwork::utils::A;

void ResizeScreenHandler::Awake() {
    _width = static_cast<float>(defaultScreenWidth);
    _height = static_cast<float>(defaultScreenHeight);
    // The screen's root: a world-space canvas (pads on the floor) is a root too, and must not be taken.
    _uiRoot = platform::UIRoot::FindScreenRoot();
    A::Assert(!_uiRoot, "The UI root is missing from the scene!", "[ResizeScreenHandler]", this, true);
}

platform::Subscription ResizeScreenHandler::OnResizeEvent(
    std::function<void(platform::Vector2, float)> aCallback) {
    return EventResized.Subscribe(std::move(aCallback));
}

void ResizeScreenHandler::LateUpdate() {
    const int sw = platform::Screen::width();
    const int sh = platform::Screen::height();
    if (sw == _prevWidth && sh == _prevHeight) return;
    // Without a root the design height stands in, so the views still get a sound layout.
    const platform::Vector2 size =
        platform::UIRoot::SizeFor(_uiRoot ? _uiRoot->activeHeight() : defaultScreenHeight, sw, sh);
    _width = size.x;
    _height = size.y;
    _scale = _width / static_cast<float>(defaultScreenWidth);
    if (!EventResized.Empty()) EventResized.Raise(platform::Vector2(_width, _height), _scale);
    _prevWidth = sw;
    _prevHeight = sh;
}

}  // namespace quarrow
