/*
 * Keeps an orbiting camera behind its target from a stored yaw, pitch and distance. Each
 * LateUpdate runs Step, which first moves the rig and then reads input, so a drag shows in the
 * next step. The smoothed position and its velocity carry over between steps, and the first-frame
 * flag replaces the glide with a jump after a start, an enable, a new focus or a reset.
 */
#include "game/character/camera_follower.h"

#include <algorithm>

#include "framework/utils/mox_vector.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace quarrow {

using moxwork::utils::MoxVector;
using platform::Vector3;

void CameraFollower::DeclareFields(platform::Fields<CameraFollower>& f) {
    f.Add("target", &CameraFollower::target);
    f.Add("distance", &CameraFollower::distance);
    f.Add("minDistance", &CameraFollower::minDistance);
    f.Add("maxDistance", &CameraFollower::maxDistance);
    f.Add("horizontalMouseSensitivity", &CameraFollower::horizontalMouseSensitivity);
    f.Add("verticalMouseSensitivity", &CameraFollower::verticalMouseSensitivity);
    f.Add("mouseWheelSensitivity", &CameraFollower::mouseWheelSensitivity);
    f.Add("verticalMinAngle", &CameraFollower::verticalMinAngle);
    f.Add("verticalMaxAngle", &CameraFollower::verticalMaxAngle);
    f.Add("smoothing", &CameraFollower::smoothing);
    f.Add("distanceSmoothing", &CameraFollower::distanceSmoothing);
    f.Add("followTargetsRotation", &CameraFollower::followTargetsRotation);
    f.Add("limitRotation", &CameraFollower::limitRotation);
    f.Add("allowTouchRotation", &CameraFollower::allowTouchRotation);
}

void CameraFollower::Awake() {
    _position = transform()->position();
}

void CameraFollower::Start() {
    _mouseX = kStartYaw;
    _mouseY = kStartPitch;
    // Both distances start equal and within the limits, so there is no zoom glide at the start.
    _distance = _desiredDistance = std::clamp(distance, minDistance, maxDistance);
    _firstFrame = true;
}

void CameraFollower::FocusOn(platform::Transform* aTarget) {
    target = aTarget;
    _firstFrame = true;
}

void CameraFollower::SetView(CameraView aView) {
    // Setting the current view again leaves the angles alone, so an orbit made since then is kept.
    // Switching to Free also keeps the angles as they are.
    if (aView == _view) return;
    _view = aView;
    if (aView == CameraView::LeftSide) SetAngles(60.0f, 34.0f);
    if (aView == CameraView::RightSide) SetAngles(-60.0f, 34.0f);
}

void CameraFollower::LateUpdate() {
    Step(_unscaled ? platform::Time::unscaledDeltaTime() : platform::Time::deltaTime());
}

void CameraFollower::Step(float aDeltaTime) {
    UpdateMovement(aDeltaTime);
    UpdateInput(aDeltaTime);
}

void CameraFollower::UpdateMovement(float aDeltaTime) {
    platform::Transform* t = target.Get();
    // Without a target the first-frame flag stays set, so the rig still jumps when one arrives.
    if (!t) return;
    // Whole turns come off before the clamp: a pitch of 400 becomes 40, where clamping alone would
    // give the maximum of 80.
    while (_mouseY < -360.0f)
        _mouseY += 360.0f;
    while (_mouseY > 360.0f)
        _mouseY -= 360.0f;
    _mouseY = std::clamp(_mouseY, verticalMinAngle, verticalMaxAngle);

    if (_firstFrame) {
        _distance = _desiredDistance;
    } else {
        _distance = MoxVector::SmoothDamp(_distance, _desiredDistance, _distanceVelocity, distanceSmoothing,
                                          aDeltaTime);
    }
    _distance = std::clamp(_distance, minDistance, maxDistance);

    _rotation = platform::EulerToRotation(Vector3(_mouseY, _mouseX, 0.0f));
    if (followTargetsRotation) {
        const float targetYaw = t->eulerAngles().y;
        // The target's yaw is applied outside the orbit rotation, so the stored yaw becomes an
        // offset from the target's heading while the pitch stays as it is.
        _rotation = platform::EulerToRotation(Vector3(0.0f, targetYaw, 0.0f)) * _rotation;
    }
    const Vector3 targetPosition = t->position();
    // With the starting pitch of 55 and a distance of 10, the rig aims for about 8.2 above the
    // target and 5.7 away along the ground.
    _desiredPosition = targetPosition + _rotation * Vector3(0.0f, 0.0f, -_distance);
    if (_firstFrame) {
        _position = _desiredPosition;
        // Clearing the velocity keeps the speed of an earlier glide from pushing the rig past its
        // new place on the next step.
        _velocity = Vector3(0.0f);
        _firstFrame = false;
    } else {
        _position = MoxVector::SmoothDamp(_position, _desiredPosition, _velocity, smoothing, aDeltaTime);
    }

    // Never nearer than minDistance.
    const Vector3 away = _position - targetPosition;
    const float length = glm::length(away);
    if (length < minDistance) {
        // Pushes the rig outwards along its present direction: at length 4 with a minimum of 5,
        // the offset is scaled by 1.25. A length near zero has no usable direction, so the orbit
        // rotation supplies one and the division is avoided.
        _position = length > 1e-6f ? targetPosition + away * (minDistance / length)
                                   : targetPosition + _rotation * Vector3(0.0f, 0.0f, -minDistance);
    }
    // Never within a metre of what lies straight below.
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(_position, -platform::axes::kUp, hit, 1.0f,
                                   platform::Physics::kDefaultRaycastLayers,
                                   platform::TriggerPolicy::Ignore)) {
        // Ground 0.4 below lifts the rig by 0.6. The lifted position is stored, so the next glide
        // starts from it.
        _position = hit.point + platform::axes::kUp;
    }
    // The position is set before LookAt, which turns the rig from where it now stands.
    transform()->SetPosition(_position);
    transform()->LookAt(targetPosition);
}

void CameraFollower::UpdateInput(float aDeltaTime) {
    if (allowTouchRotation) {
        if (platform::Input::touchCount() > 0) {
            const platform::Vector2 d = platform::Input::GetTouch(0).deltaPosition;
            // A finger moving 50 pixels sideways at sensitivity 5 turns the yaw by 2.5 degrees.
            // Touch takes precedence over the mouse, so one drag is not counted twice.
            _mouseX += horizontalMouseSensitivity * (d.x / 100.0f);
            _mouseY += verticalMouseSensitivity * (d.y / -100.0f);
        } else if (platform::Input::GetMouseButton(0)) {
            _mouseX += platform::Input::GetAxis("Mouse X") * horizontalMouseSensitivity;
            _mouseY -= platform::Input::GetAxis("Mouse Y") * verticalMouseSensitivity;
        }
    }
    if (limitRotation && _view != CameraView::Free) {
        // The share of the excess removed in this step. The clamp stops frames longer than 0.1
        // seconds from overshooting the bound.
        const float f = std::clamp(aDeltaTime * 10.0f, 0.0f, 1.0f);
        auto pull = [&](float aBound) { _mouseX += (aBound - _mouseX) * f; };
        // The sign of the yaw picks the allowed band, -120 to -60 or 60 to 120. A yaw of 40 in a
        // step of 0.02 seconds moves a fifth of the way to 60, reaching 44.
        if (_mouseX < 0.0f) {
            if (_mouseX < -120.0f) pull(-120.0f);
            if (_mouseX > -60.0f) pull(-60.0f);
        } else {
            if (_mouseX < 60.0f) pull(60.0f);
            if (_mouseX > 120.0f) pull(120.0f);
        }
    }
}

}  // namespace quarrow
