/*
 * Projects a world point through a camera and rescales it to virtual pixels measured from the
 * screen's centre.
 */
#include "game/ui/world_to_ui.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_root.h"

namespace quarrow {

platform::Vector3 WorldToUi::Convert(const platform::Vector3& aWorld, platform::Camera* aCamera,
                                     const platform::UIRoot* aRoot) {
    platform::Camera* camera = aCamera ? aCamera : platform::Camera::main();
    if (!camera) return platform::Vector3(0.0f);
    if (!aRoot) aRoot = platform::UIRoot::FindScreenRoot();
    const int activeHeight = aRoot ? aRoot->activeHeight() : 1792;
    const platform::Vector2 size =
        platform::UIRoot::SizeFor(activeHeight, platform::Screen::width(), platform::Screen::height());
    const platform::Vector3 v = camera->WorldToViewportPoint(aWorld);
    // With height 1792 on a 1080 by 1920 screen the UI is 1008 wide, so viewport (0.75, 0.5) gives
    // 756 - 504 = 252 across and 0 up.
    return platform::Vector3(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f, 0.0f);
}

}  // namespace quarrow
