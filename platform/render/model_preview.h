#pragma once
// ModelPreview: a small stage for looking at one model on its own: the game's camera angle (pitch 55,
// yaw -90, vertical field of view 55) moved back until the model fills the picture, the look's lighting,
// a patch of yard under it and grass behind. The model viewer tool and the model golden tests share it.

#include <cstddef>

#include "platform/core/math.h"
#include "platform/render/aabb.h"

namespace platform {

class Camera;
class GameObject;

struct ModelPreviewSettings {
    // Camera pitch and yaw in degrees (the game's rig by default).
    float pitch = 55.0f;
    float yaw = -90.0f;
    float fieldOfView = 55.0f;
    // The camera's distance from the model's centre; 0 fits the model into the picture.
    float distance = 0.0f;
    // How much room the fitted model leaves around itself (1: touching the edges).
    float margin = 1.15f;
    // A yard-coloured floor under the model, and the clear colour behind it.
    bool floor = true;
    Color floorColor{220.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f};
    Color background{125.0f / 255.0f, 185.0f / 255.0f, 87.0f / 255.0f};
};

class ModelPreview {
public:
    // The world bounds of the mesh renderers under aRoot that are active and enabled (zero when none).
    static Aabb Bounds(const GameObject& aRoot);
    // Triangles drawn for the model: the meshes of its active, enabled renderers.
    static size_t TriangleCount(const GameObject& aRoot);
    // Adds the floor (when asked) and a main camera framing aRoot with aAspect (width over height), and
    // resets the lighting to the look's. Returns the camera.
    static Camera* Stage(const GameObject& aRoot, float aAspect, const ModelPreviewSettings& aSettings = {});
};

}  // namespace platform
