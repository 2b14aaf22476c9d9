#include "platform/render/model_preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/shape_renderer.h"

namespace platform {
namespace {
void DrawnRenderers(const GameObject& aRoot, std::vector<MeshRenderer*>& aOut) {
    aRoot.GetComponentsInChildren<MeshRenderer>(aOut);
    std::erase_if(aOut, [](const MeshRenderer* r) { return !r->isActiveAndEnabled() || !r->mesh(); });
}
}  // namespace

Aabb ModelPreview::Bounds(const GameObject& aRoot) {
    std::vector<MeshRenderer*> renderers;
    DrawnRenderers(aRoot, renderers);
    Aabb all;
    bool first = true;
    for (const MeshRenderer* r : renderers) {
        if (r->mesh()->empty()) continue;
        const Aabb b = r->worldBounds();
        if (first) {
            all = b;
            first = false;
        } else {
            all.Encapsulate(b.min);
            all.Encapsulate(b.max);
        }
    }
    return all;
}

size_t ModelPreview::TriangleCount(const GameObject& aRoot) {
    std::vector<MeshRenderer*> renderers;
    DrawnRenderers(aRoot, renderers);
    size_t n = 0;
    for (const MeshRenderer* r : renderers)
        n += r->mesh()->triangleCount();
    return n;
}

Camera* ModelPreview::Stage(const GameObject& aRoot, float aAspect, const ModelPreviewSettings& aSettings) {
    RenderSettings::Reset();
    const Aabb bounds = Bounds(aRoot);
    const Vector3 center = bounds.Center();
    const float radius = std::max(glm::length(bounds.Extents()), 0.05f);

    if (aSettings.floor) {
        GameObject* floor = GameObject::Create("PreviewFloor");
        const float size = std::max(2.0f, radius * 3.0f);
        ShapeRenderer* r = floor->AddComponent<ShapeRenderer>();
        mesh::ModelPart plane{"", mesh::PlaneShape{Vector2(size), 1, 1, aSettings.floorColor}, {}};
        // Just under the model's pivot, so that floors authored at y 0 stay visible.
        plane.placement.position = {center.x, aRoot.transform()->position().y - 0.002f, center.z};
        r->SetShape(plane);
    }

    GameObject* go = GameObject::Create("PreviewCamera");
    go->SetTag(Camera::kMainCameraTag);
    Camera* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(aSettings.fieldOfView);
    camera->SetAspect(aAspect);
    camera->SetBackgroundColor(aSettings.background);

    float distance = aSettings.distance;
    if (distance <= 0.0f) {
        // The bounding sphere inside the narrower of the two half-angles of view.
        const float halfV = glm::radians(aSettings.fieldOfView) * 0.5f;
        const float halfH = std::atan(std::tan(halfV) * aAspect);
        distance = radius * aSettings.margin / std::sin(std::min(halfV, halfH));
    }
    const Quaternion orbit = EulerToRotation({aSettings.pitch, aSettings.yaw, 0.0f});
    go->transform()->SetPositionAndRotation(center + orbit * Vector3(0.0f, 0.0f, -distance), orbit);
    camera->SetClipPlanes(std::max(0.02f, distance - radius * 4.0f), distance + radius * 4.0f + 10.0f);
    return camera;
}

}  // namespace platform
