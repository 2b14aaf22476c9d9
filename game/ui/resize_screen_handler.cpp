/*
 * Converts the screen's pixel size into the UI's virtual size and raises an event when the pixels
 * change. Awake sets design-size values and finds the UI root; LateUpdate compares, recalculates
 * and notifies. Width, Height and Scale return the latest results between events.
 */
#include "game/ui/resize_screen_handler.h"

#include <cmath>

#include "framework/utils/a.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"

namespace quarrow {

using moxwork::utils::A;

void ResizeScreenHandler::Awake() {
    _width = static_cast<float>(defaultScreenWidth);
    _height = static_cast<float>(defaultScreenHeight);
    _uiRoot = platform::World::Current().FindObjectOfType<platform::UIRoot>(true);
    // The condition passed is the failing one: it is true when no root was found.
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
    const float h =
        _uiRoot ? static_cast<float>(_uiRoot->activeHeight()) : static_cast<float>(defaultScreenHeight);
    // On a 1536 by 2048 screen with an active height of 1792, the factor is 0.875, the width 1344
    // and the scale 1344 / 828, about 1.62.
    _width = std::ceil(h / static_cast<float>(sh) * static_cast<float>(sw));
    _height = std::ceil(h / static_cast<float>(sh) * static_cast<float>(sh));
    _scale = _width / static_cast<float>(defaultScreenWidth);
    // The fields are updated before the event, so a listener that calls Width, Height or Scale
    // sees the same values it was passed.
    if (!EventResized.Empty()) EventResized.Raise(platform::Vector2(_width, _height), _scale);
    _prevWidth = sw;
    _prevHeight = sh;
}

}  // namespace quarrow
