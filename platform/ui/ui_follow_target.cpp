/*
 * Keeps a widget over a world point: LateUpdate projects the target's position plus offset with
 * WorldToUi and writes the rounded result to the transform. A failed projection leaves the
 * position alone and, with hideBehind set, switches the widget and its children off.
 */
#include "platform/ui/ui_follow_target.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace platform {

bool UIFollowTarget::WorldToUi(const Vector3& aWorld, Vector3& aOut) const {
    Camera* cam = worldCamera ? worldCamera.Get() : Camera::main();
    UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
    if (!cam || !root) return false;
    const Vector3 v = cam->WorldToViewportPoint(aWorld);
    if (v.z <= 0.0f) return false;
    const Vector2 size = root->Size();
    // Moves the origin from the viewport's corner to the root's centre: v.x = 0.75 on a root 828
    // wide gives 621 - 414 = 207.
    const Vector3 inRoot(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f, 0.0f);
    const Vector3 world = root->transform()->TransformPoint(inRoot);
    const Transform* parent = transform()->parent();
    aOut = parent ? parent->InverseTransformPoint(world) : world;
    aOut.z = 0.0f;
    return true;
}

void UIFollowTarget::LateUpdate() {
    if (!target) return;
    Vector3 p;
    const bool ok = WorldToUi(target->position() + worldOffset, p);
    if (ok) {
        // Whole virtual pixels keep the widget's text sharp while it moves.
        p.x = std::round(p.x);
        p.y = std::round(p.y);
        if (transform()->localPosition() != p) transform()->SetLocalPosition(p);
    }
    // Acts only when visibility changes. This object itself stays active, so LateUpdate can bring
    // the widget back.
    if (hideBehind && ok != _visible) {
        _visible = ok;
        for (int i = 0; i < transform()->childCount(); ++i)
            transform()->GetChild(i)->gameObject()->SetActive(ok);
        if (Widget* w = GetComponent<Widget>()) w->SetEnabled(ok);
    }
}

}  // namespace platform
