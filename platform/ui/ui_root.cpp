/*
 * Works out the virtual size of a UI root, converts screen pixels to its space, and keeps the root
 * registered with UISystem while it is enabled. Size and pixelScale both start from
 * activeHeight(), which is at least 1. FindScreenRoot asks the registered roots first and searches
 * the scenes only when they give nothing.
 */
#include "platform/ui/ui_root.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace platform {

Vector2 UIRoot::Size() const {
    if (mode == UIRootMode::World) {
        return {static_cast<float>(Screen::kDesignWidth), static_cast<float>(activeHeight())};
    }
    return SizeFor(activeHeight(), Screen::width(), Screen::height());
}

Vector2 UIRoot::SizeFor(int aActiveHeight, int aScreenWidth, int aScreenHeight) {
    const int64_t h = aActiveHeight > 0 ? aActiveHeight : 1;
    if (aScreenWidth <= 0 || aScreenHeight <= 0) {
        return {static_cast<float>(Screen::kDesignWidth), static_cast<float>(h)};
    }
    // Adding the divisor minus one rounds up: 1792 tall on 720 x 1440 gives 1291679 / 1440 = 896,
    // and on 1170 x 2532 it gives 2099171 / 2532 = 829.
    const int64_t w = (h * aScreenWidth + aScreenHeight - 1) / aScreenHeight;
    return {static_cast<float>(w), static_cast<float>(h)};
}

float UIRoot::pixelScale() const {
    return static_cast<float>(Screen::height()) / static_cast<float>(activeHeight());
}

Vector2 UIRoot::ScreenToUi(Vector2 aScreen) const {
    const float s = pixelScale();
    const Vector2 centre(static_cast<float>(Screen::width()) * 0.5f,
                         static_cast<float>(Screen::height()) * 0.5f);
    // On a 720 x 1440 screen with height 1792, (360, 1440) becomes (0, 896) before the root's own
    // transform is undone.
    const Vector3 local = transform()->InverseTransformPoint(Vector3((aScreen - centre) / s, 0.0f));
    return {local.x, local.y};
}

UIRoot* UIRoot::FindScreenRoot() {
    if (UIRoot* enabled = UISystem::Current().FindScreenRoot()) return enabled;
    UIRoot* found = nullptr;
    std::vector<UIRoot*> roots;
    World::Current().ForEachRoot([&](GameObject* aRoot) {
        roots.clear();
        aRoot->GetComponentsInChildren(roots, true);
        for (UIRoot* r : roots) {
            if (r->mode == UIRootMode::Screen) {
                found = r;
                return true;
            }
        }
        return false;
    });
    return found;
}

void UIRoot::OnEnable() {
    UISystem::Current().AddRoot(this);
}

void UIRoot::OnDisable() {
    UISystem::Current().RemoveRoot(this);
}

}  // namespace platform
