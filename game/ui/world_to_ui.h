#pragma once
// WorldToUi: where a point of the 3-D world shows in the screen UI, in virtual pixels from the root's
// centre (y up), as the coins, labels and health bars place themselves:
//
//   v = the main camera's viewport point (0..1 on each axis)
//   (W, H) = the UI size: ceil(activeHeight / screenHeight * screenWidth), activeHeight
//   UI = (v.x * W - W / 2, v.y * H - H / 2, 0)
//
// The views sit centred on the root, so the point is also in their own space.

#include "platform/core/math.h"

namespace platform {
class Camera;
class UIRoot;
}  // namespace platform

namespace quarrow {

struct WorldToUi {
    // With aCamera (null: the main camera) and aRoot's active height (null: the screen's root, else the
    // design height). No camera: the centre of the screen.
    static platform::Vector3 Convert(const platform::Vector3& aWorld, platform::Camera* aCamera = nullptr,
                                     const platform::UIRoot* aRoot = nullptr);
};

}  // namespace quarrow
