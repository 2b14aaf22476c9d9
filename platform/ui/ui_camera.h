#pragma once
// UICamera: the orthographic camera of a screen root. It sits on an object under the root, looks along
// +z at the UI plane, shows exactly the root's virtual pixels and draws after the 3-D cameras; its
// culling mask holds only the UI layer, so the 3-D renderer draws nothing through it and the UI's own
// quads go on top of the frame.

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace platform {

class Camera;
class UIRoot;

class UICamera final : public Component {
    QUARROW_TYPE(UICamera, Component)
public:
    static constexpr float kDepth = 100.0f;
    static constexpr float kDistance = 1000.0f;

    // The camera component beside this one (added on Awake when missing).
    Camera* camera() const;
    // Keeps the camera's size and placement matched to the root (done every frame by the UI system).
    void Sync(const UIRoot& aRoot);

protected:
    void Awake() override;
};

}  // namespace platform
