/*
 * Sets up an orthographic camera in Awake, then keeps its size and place matched to the UI root
 * through Sync.
 */
#include "platform/ui/ui_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"

namespace platform {

Camera* UICamera::camera() const {
    return GetComponent<Camera>();
}

void UICamera::Awake() {
    Camera* cam = camera();
    if (!cam) cam = gameObject()->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetClearFlags(CameraClearFlags::Nothing);
    cam->SetDepth(kDepth);
    const int uiLayer = Layers::NameToLayer("UI");
    // A missing UI layer gives an empty mask rather than a shift by a negative count.
    cam->SetCullingMask(uiLayer >= 0 ? (1u << uiLayer) : 0u);
    // The UI plane lies kDistance ahead, about midway through this depth range.
    cam->SetClipPlanes(0.1f, kDistance * 2.0f);
}

void UICamera::Sync(const UIRoot& aRoot) {
    Camera* cam = camera();
    if (!cam) return;
    cam->SetOrthographic(true);
    // The size is half the visible height: 720 virtual pixels give 360.
    cam->SetOrthographicSize(static_cast<float>(aRoot.activeHeight()) * 0.5f);
    const Vector3 rootPos = aRoot.transform()->position();
    const Vector3 want = rootPos - aRoot.transform()->forward() * kDistance;
    if (transform()->position() != want)
        transform()->SetPositionAndRotation(want, aRoot.transform()->rotation());
}

}  // namespace platform
