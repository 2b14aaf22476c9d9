/*
 * Converts points between world, viewport and screen, and keeps the camera in the render registry
 * while it is enabled. World points pass through the view matrix, the projection and the camera's
 * pixel rectangle; the way back rebuilds the view position from the field of view or orthographic
 * size without inverting the projection. Matrices, aspect and pixel sizes are computed anew on
 * each call from the transform, the Screen size and the camera's settings, so changes to these
 * take effect at once.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/render_registry.h"
#include "platform/render/screen.h"

namespace platform {

Camera::Camera() : _serial(RenderRegistry::NextSerial()) {}

Camera::~Camera() {
    RenderRegistry::Current().cameras.Remove(this);
}

void Camera::OnEnable() {
    // Authored values arrive without the setters' checks.
    const float fov = _fieldOfView, nearPlane = _near, farPlane = _far;
    // The setters clamp in place, so the values copied above show whether anything was out of
    // range. This comes before the camera is added to the registry, so that it is listed with
    // clamped values.
    SetFieldOfView(_fieldOfView);
    SetClipPlanes(_near, _far);
    if (fov != _fieldOfView || nearPlane != _near || farPlane != _far) {
        log::Warning("Camera on '" + gameObject()->name() + "': field of view " + std::to_string(fov) +
                     ", clip planes " + std::to_string(nearPlane) + ".." + std::to_string(farPlane) +
                     " are out of range; using " + std::to_string(_fieldOfView) + ", " +
                     std::to_string(_near) + ".." + std::to_string(_far) + ".");
    }
    RenderRegistry::Current().cameras.Add(this);
}

void Camera::OnDisable() {
    RenderRegistry::Current().cameras.Remove(this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry::Current().cameras.items()) {
        // The smallest serial wins among tagged cameras, so the choice does not depend on the
        // order of the list.
        if (c->gameObject()->CompareTag(kMainCameraTag) && (!best || c->_serial < best->_serial)) best = c;
    }
    return best;
}

int Camera::allCamerasCount() {
    return RenderRegistry::Current().cameras.size();
}

Camera* Camera::GetCameraAt(int aIndex) {
    const auto& items = RenderRegistry::Current().cameras.items();
    return aIndex >= 0 && aIndex < static_cast<int>(items.size()) ? items[static_cast<size_t>(aIndex)]
                                                                  : nullptr;
}

void Camera::SetFieldOfView(float aDegrees) {
    // At 0 degrees the tangent of the half angle is 0 and at 180 it has no finite value, so both
    // ends stay out of reach.
    _fieldOfView = std::clamp(aDegrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float aNear, float aFar) {
    // Near is settled first because far is measured from it: near 5 with far 2 gives far 5.001.
    _near = std::max(aNear, 1e-4f);
    _far = std::max(aFar, _near + 1e-3f);
}

float Camera::pixelX() const {
    return _rect.x * static_cast<float>(Screen::width());
}
float Camera::pixelY() const {
    return _rect.y * static_cast<float>(Screen::height());
}
float Camera::pixelWidth() const {
    // At least one pixel, so that aspect and ScreenToViewportPoint do not divide by zero for an
    // empty rectangle or window.
    return std::max(1.0f, _rect.width * static_cast<float>(Screen::width()));
}
float Camera::pixelHeight() const {
    return std::max(1.0f, _rect.height * static_cast<float>(Screen::height()));
}

float Camera::aspect() const {
    return _aspectOverride > 0.0f ? _aspectOverride : pixelWidth() / pixelHeight();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4x4(1.0f);
    return glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4x4(1.0f);
    // The inverse of a rotation and translation, without a general inverse.
    const glm::mat3 r = glm::transpose(glm::mat3_cast(t->rotation()));
    Matrix4x4 m(r);
    // Moves the camera to the origin: an unrotated camera at (0, 0, -10) gets (0, 0, 10) here, so
    // the world origin lies 10 units ahead.
    m[3] = Vector4(-(r * t->position()), 1.0f);
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (_orthographic) {
        const float h = _orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), a, _near, _far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& aWorld) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(aWorld, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    float w = clip.w;
    // In perspective w is the distance ahead, which is 0 in the camera's own plane; a tiny value
    // of the same sign avoids the division by zero.
    if (std::fabs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& aViewport) const {
    return {pixelX() + aViewport.x * pixelWidth(), pixelY() + aViewport.y * pixelHeight(), aViewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& aScreen) const {
    return {(aScreen.x - pixelX()) / pixelWidth(), (aScreen.y - pixelY()) / pixelHeight(), aScreen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& aWorld) const {
    return ViewportToScreenPoint(WorldToViewportPoint(aWorld));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& aViewport) const {
    const float nx = aViewport.x * 2.0f - 1.0f;
    const float ny = aViewport.y * 2.0f - 1.0f;
    const float z = aViewport.z;
    Vector3 view;
    if (_orthographic) {
        view = {nx * _orthographicSize * aspect(), ny * _orthographicSize, z};
    } else {
        const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
        // The view widens with distance: at 60 degrees, the top edge at z = 10 lies 10 * 0.577 =
        // 5.77 up.
        view = {nx * z * tanHalf * aspect(), ny * z * tanHalf, z};
    }
    return Vector3(cameraToWorldMatrix() * Vector4(view, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& aScreen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(aScreen));
}

Ray Camera::ViewportPointToRay(const Vector3& aViewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({aViewport.x, aViewport.y, _near});
    Ray ray;
    ray.origin = nearPoint;
    if (_orthographic) {
        ray.direction = transform() ? transform()->forward() : axes::kForward;
    } else {
        // Points with the same viewport position lie on one line through the eye, so a second
        // point one unit deeper gives the direction.
        const Vector3 farPoint = ViewportToWorldPoint({aViewport.x, aViewport.y, _near + 1.0f});
        ray.direction = glm::normalize(farPoint - nearPoint);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& aScreen) const {
    return ViewportPointToRay(ScreenToViewportPoint(aScreen));
}

}  // namespace platform
