/*
 * Derives the virtual size and scale of a root from its fixed height and the screen, and keeps the
 * root registered with the UISystem while it is enabled.
 */
#include "platform/ui/ui_root.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace platform {

Vector2 UIRoot::Size() const {
    const float h = static_cast<float>(activeHeight());
    if (mode == UIRootMode::World) return {static_cast<float>(Screen::kDesignWidth), h};
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    // A partial pixel of width is rounded up: 1792 high on a 1170 x 2532 screen gives 828.06, so
    // 829.
    return {std::ceil(h / sh * sw), std::ceil(h / sh * sh)};
}

float UIRoot::pixelScale() const {
    return static_cast<float>(Screen::height()) / static_cast<float>(activeHeight());
}

Vector2 UIRoot::ScreenToUi(Vector2 aScreen) const {
    const float s = pixelScale();
    const Vector2 centre(static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f);
    // The offset from the centre is turned into virtual pixels before the root's own transform is
    // undone. At a scale of 0.5, a point 100 screen pixels right of the centre is 200 virtual
    // pixels out.
    const Vector3 local = transform()->InverseTransformPoint(Vector3((aScreen - centre) / s, 0.0f));
    return {local.x, local.y};
}

UIRoot* UIRoot::FindScreenRoot() {
    return UISystem::Current().FindScreenRoot();
}

void UIRoot::OnEnable() {
    UISystem::Current().AddRoot(this);
}

void UIRoot::OnDisable() {
    UISystem::Current().RemoveRoot(this);
}

}  // namespace platform
