#pragma once
// Camera: a component that draws the scene from its object's place, looking along the object's
// forward (+Z), with +X to the right of the picture and +Y up.
//
// Perspective or orthographic; draws the layers in its culling mask into its rectangle of the screen,
// after the cameras of lower depth. Point conversions between world, viewport (0..1 from the bottom
// left of the camera's rectangle) and screen (pixels from the bottom left) work without a renderer, so
// headless runs and UI code can use them alike.

//
// Authored fields: orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane, clearFlags
// ("SolidColor", "DepthOnly", "Nothing"), backgroundColor, depth, cullingMask (layer names) and rect
// ({"x", "y", "width", "height"}). Out-of-range values are brought into range when the camera is enabled,
// with a warning naming the object.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/render/ray.h"

namespace platform {

enum class CameraClearFlags : int {
    // Clear colour and depth to the background colour.
    SolidColor = 0,
    // Keep what earlier cameras drew, clear depth only (overlays).
    DepthOnly = 1,
    Nothing = 2
};

}  // namespace platform

QUARROW_ENUM_NAMES(platform::CameraClearFlags, {platform::CameraClearFlags::SolidColor, "SolidColor"},
                   {platform::CameraClearFlags::DepthOnly, "DepthOnly"},
                   {platform::CameraClearFlags::Nothing, "Nothing"})

namespace platform {

// A part of the screen in 0..1 units from the bottom left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    static void DeclareFields(Fields<ViewportRect>& f) {
        f.Add("x", &ViewportRect::x);
        f.Add("y", &ViewportRect::y);
        f.Add("width", &ViewportRect::width);
        f.Add("height", &ViewportRect::height);
    }
};

class Camera final : public Component {
    QUARROW_TYPE(Camera, Component)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    static void DeclareFields(Fields<Camera>& f) {
        f.Add("orthographic", &Camera::_orthographic);
        f.Add("fieldOfView", &Camera::_fieldOfView);
        f.Add("orthographicSize", &Camera::_orthographicSize);
        f.Add("nearClipPlane", &Camera::_near);
        f.Add("farClipPlane", &Camera::_far);
        f.Add("clearFlags", &Camera::_clearFlags);
        f.Add("backgroundColor", &Camera::_background);
        f.Add("depth", &Camera::_depth);
        f.Add("cullingMask", &Camera::_cullingMask);
        f.Add("rect", &Camera::_rect);
    }

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras, in no particular order.
    static int allCamerasCount();
    static Camera* GetCameraAt(int aIndex);

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool aOrthographic) { _orthographic = aOrthographic; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float aDegrees);
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float aSize) { _orthographicSize = aSize; }
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    void SetClipPlanes(float aNear, float aFar);

    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags aFlags) { _clearFlags = aFlags; }
    const Color& backgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& aColor) { _background = aColor; }
    // Cameras draw in ascending depth (ties: the one enabled first draws first).
    float depth() const { return _depth; }
    void SetDepth(float aDepth) { _depth = aDepth; }
    // Bit n set: objects on layer n are drawn.
    uint32_t cullingMask() const { return static_cast<uint32_t>(_cullingMask.value); }
    void SetCullingMask(uint32_t aMask) { _cullingMask = LayerMask(static_cast<int>(aMask)); }
    void SetCullingMask(LayerMask aMask) { _cullingMask = aMask; }
    const ViewportRect& rect() const { return _rect; }
    void SetRect(const ViewportRect& aRect) { _rect = aRect; }

    // Width over height of the camera's pixel rectangle, unless set by hand.
    float aspect() const;
    void SetAspect(float aAspect) { _aspectOverride = aAspect; }
    void ResetAspect() { _aspectOverride = 0.0f; }
    // The camera's rectangle on the screen in pixels.
    float pixelX() const;
    float pixelY() const;
    float pixelWidth() const;
    float pixelHeight() const;

    // View space: +Z forward, +X right, +Y up (no scale).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // To OpenGL clip space (-w..w on every axis).
    Matrix4x4 projectionMatrix() const;

    // x, y in 0..1 over the camera's rectangle; z = distance in front of the camera along its forward
    // (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& aWorld) const;
    // x, y in pixels from the bottom left of the screen; z as above.
    Vector3 WorldToScreenPoint(const Vector3& aWorld) const;
    // The world point at viewport (x, y) aViewport.z units in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& aViewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& aScreen) const;
    Vector3 ScreenToViewportPoint(const Vector3& aScreen) const;
    Vector3 ViewportToScreenPoint(const Vector3& aViewport) const;
    // From the near plane through that point (perspective: away from the eye; orthographic: forward).
    Ray ViewportPointToRay(const Vector3& aViewport) const;
    Ray ScreenPointToRay(const Vector3& aScreen) const;

    uint64_t serial() const { return _serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _background{0.19f, 0.30f, 0.47f, 1.0f};
    float _depth = 0.0f;
    LayerMask _cullingMask = LayerMask::Everything();
    ViewportRect _rect;
    float _aspectOverride = 0.0f;
    int _renderSlot = -1;
    uint64_t _serial;
};

}  // namespace platform
