/*
 * Measures a model through its drawn renderers and sets up a camera, with an optional floor, to
 * picture it. Stage resets the render settings, takes the bounds, then creates the objects and
 * settles the camera's distance. Field of view and aspect must be set before the distance search,
 * because the search asks the camera itself where the box's corners land. The floor and camera
 * objects are left in place for the caller.
 */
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
// Drops disabled and meshless renderers, so callers can use mesh() without a null check.
void DrawnRenderers(const GameObject& aRoot, std::vector<MeshRenderer*>& aOut) {
    aRoot.GetComponentsInChildren<MeshRenderer>(aOut);
    std::erase_if(aOut, [](const MeshRenderer* r) { return !r->isActiveAndEnabled() || !r->mesh(); });
}
}  // namespace

Aabb ModelPreview::Bounds(const GameObject& aRoot) {
    std::vector<MeshRenderer*> renderers;
    DrawnRenderers(aRoot, renderers);
    Aabb all;
    // Starting from the default box instead would stretch the result to include the origin.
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

// A mesh shared by several renderers counts once for each of them.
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
    // The minimum keeps an empty or tiny model from giving a zero distance and a search range of
    // no width.
    const float radius = std::max(glm::length(bounds.Extents()), 0.05f);

    if (aSettings.floor) {
        GameObject* floor = GameObject::Create("PreviewFloor");
        const float size = std::max(2.0f, radius * 3.0f);
        ShapeRenderer* r = floor->AddComponent<ShapeRenderer>();
        mesh::ModelPart plane{"", mesh::PlaneShape{Vector2(size), 1, 1, aSettings.floorColor}, {}};
        // Just under the model's pivot, so that floors authored at y 0 stay visible, or under the model
        // when it reaches lower (things pivoted at their centre).
        const float y = std::min(aRoot.transform()->position().y, bounds.min.y) - 0.002f;
        plane.placement.position = {center.x, y, center.z};
        r->SetShape(plane);
    }

    GameObject* go = GameObject::Create("PreviewCamera");
    go->SetTag(Camera::kMainCameraTag);
    Camera* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(aSettings.fieldOfView);
    camera->SetAspect(aAspect);
    camera->SetBackgroundColor(aSettings.background);

    const Quaternion orbit = EulerToRotation({aSettings.pitch, aSettings.yaw, 0.0f});
    auto placeAt = [&](float aDistance) {
        // Backing off along the rotated -z axis keeps the centre in the middle of the view at any
        // distance.
        go->transform()->SetPositionAndRotation(center + orbit * Vector3(0.0f, 0.0f, -aDistance), orbit);
    };
    float distance = aSettings.distance;
    if (distance <= 0.0f) {
        // The bounding sphere inside the narrower of the two half-angles of view always fits; then move in
        // while every corner of the box stays inside the picture less the margin.
        const float halfV = glm::radians(aSettings.fieldOfView) * 0.5f;
        const float halfH = std::atan(std::tan(halfV) * aAspect);
        // With a 60 degree field of view, aspect 1 and margin 1, the half-angle is 30 degrees and
        // far is twice the radius.
        float far = radius * aSettings.margin / std::sin(std::min(halfV, halfH));
        float near = radius;
        // Largest allowed offset from the picture's centre: a margin of 1.25 gives 0.4, so corners
        // must fall within 0.1 to 0.9.
        const float limit = 0.5f / aSettings.margin;
        auto fits = [&](float aDistance) {
            placeAt(aDistance);
            for (int i = 0; i < 8; ++i) {
                // The three bits of i pick max or min per axis: i = 5 is max x, min y, max z.
                const Vector3 corner{i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                                     i & 4 ? bounds.max.z : bounds.min.z};
                const Vector3 v = camera->WorldToViewportPoint(corner);
                // Depth is checked too, since a point behind the camera can still project inside
                // the picture.
                if (v.z <= 0.0f || std::fabs(v.x - 0.5f) > limit || std::fabs(v.y - 0.5f) > limit)
                    return false;
            }
            return true;
        };
        // Bisection: a fitting midpoint becomes far, any other becomes near. Each step halves the
        // gap, so 24 steps shrink it about 16.7 million times.
        for (int step = 0; step < 24; ++step) {
            const float mid = 0.5f * (near + far);
            (fits(mid) ? far : near) = mid;
        }
        distance = far;
    }
    // Needed after a search as well, because each probe moved the camera and the last one may not
    // have fitted.
    placeAt(distance);
    // The range scales with the model: radius 1 at distance 10 gives planes at 6 and 24. The lower
    // limit keeps the near plane in front of the camera when the model is close.
    camera->SetClipPlanes(std::max(0.02f, distance - radius * 4.0f), distance + radius * 4.0f + 10.0f);
    return camera;
}

}  // namespace platform
