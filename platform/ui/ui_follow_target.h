#pragma once
// UIFollowTarget: keeps a screen widget over a point of the 3-D world (bubbles, health bars, flying
// labels). Each frame after the scene moved, the target's world point plus an offset goes through the
// main camera's viewport and into the parent's UI space; behind the camera the widget is hidden.

#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace platform {

class UIFollowTarget final : public Component {
    QUARROW_TYPE(UIFollowTarget, Component)
public:
    Ref<Transform> target;
    Vector3 worldOffset{0.0f};
    // The world camera (null: the main camera).
    Ref<Camera> worldCamera;
    // Hide the widget's children while the point is behind the camera.
    bool hideBehind = true;

    static void DeclareFields(Fields<UIFollowTarget>& f) {
        f.Add("target", &UIFollowTarget::target);
        f.Add("worldOffset", &UIFollowTarget::worldOffset);
        f.Add("worldCamera", &UIFollowTarget::worldCamera);
        f.Add("hideBehind", &UIFollowTarget::hideBehind);
    }

    // The UI position (in the parent's space, virtual pixels from the root's centre) of a world point;
    // false when it is behind the camera or there is no camera or root.
    bool WorldToUi(const Vector3& aWorld, Vector3& aOut) const;
    bool isVisible() const { return _visible; }
    void LateUpdate() override;

private:
    bool _visible = true;
};

}  // namespace platform
