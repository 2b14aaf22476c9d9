#pragma once
// CameraFollower: the camera rig that orbits and trails the hero. After every frame it places the rig
// at the target plus the orbit rotation (pitch, yaw) times the distance behind, gliding there (smooth
// damping), never nearer than minDistance, never within a metre of whatever lies straight below it,
// and looks at the target. Touches or mouse drags may orbit it when allowTouchRotation is on; with it
// off the angle stays at its start (pitch 55, yaw -90) unless View changes it.
//
// The game shell registers it for injection; CharacterMovementSystem focuses it on the hero and reads
// its rotation (Transform) to turn the stick into world directions.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace quarrow {

enum class CameraView : int { Free = 0, LeftSide = 1, RightSide = 2 };

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::CameraView, {quarrow::CameraView::Free, "Free"},
                   {quarrow::CameraView::LeftSide, "LeftSide"}, {quarrow::CameraView::RightSide, "RightSide"})

namespace quarrow {

class CameraFollower : public platform::Component {
    QUARROW_TYPE(CameraFollower, platform::Component)
public:
    static constexpr float kStartYaw = -90.0f;
    static constexpr float kStartPitch = 55.0f;

    platform::Ref<platform::Transform> target;
    float distance = 10.0f;
    float minDistance = 5.0f;
    float maxDistance = 13.0f;
    float horizontalMouseSensitivity = 5.0f;
    float verticalMouseSensitivity = 5.0f;
    // Authored; nothing reads it.
    float mouseWheelSensitivity = 5.0f;
    float verticalMinAngle = -40.0f;
    float verticalMaxAngle = 80.0f;
    float smoothing = 0.05f;
    float distanceSmoothing = 0.05f;
    bool followTargetsRotation = false;
    bool limitRotation = false;
    bool allowTouchRotation = false;

    static void DeclareFields(platform::Fields<CameraFollower>& f);

    // Follows aTarget (or nothing); the next update jumps there instead of gliding.
    void FocusOn(platform::Transform* aTarget);
    // The next update jumps instead of gliding.
    void ResetPosition() { _firstFrame = true; }
    // True: unscaled frame time.
    void SetUpdate(bool aUnscaled) { _unscaled = aUnscaled; }
    CameraView View() const { return _view; }
    void SetView(CameraView aView);
    // The rig's own transform.
    platform::Transform* Transform() const { return transform(); }

    float mouseX() const { return _mouseX; }
    float mouseY() const { return _mouseY; }
    void SetAngles(float aYaw, float aPitch) {
        _mouseX = aYaw;
        _mouseY = aPitch;
    }
    float currentDistance() const { return _distance; }

    // One update by hand (LateUpdate calls it with the frame's time).
    void Step(float aDeltaTime);

    void LateUpdate() override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override { _firstFrame = true; }

private:
    void UpdateMovement(float aDeltaTime);
    void UpdateInput(float aDeltaTime);

    float _mouseX = kStartYaw;
    float _mouseY = kStartPitch;
    float _distance = 10.0f;
    float _desiredDistance = 10.0f;
    float _distanceVelocity = 0.0f;
    platform::Vector3 _position{0.0f};
    platform::Vector3 _desiredPosition{0.0f};
    platform::Vector3 _velocity{0.0f};
    platform::Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _firstFrame = true;
    CameraView _view = CameraView::Free;
    bool _unscaled = false;
};

}  // namespace quarrow
