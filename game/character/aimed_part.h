#pragma once
// AimedPart: a movable piece of a prop that keeps its up axis pointed at a target point, so moving the
// target tilts the piece. A hit pushes the target hitDistance away in the direction of the blow and lets
// it come back along `curve` (0 at the start of the knock, 1 at its end) over animDuration
// (± animDurationRandomness): the piece jolts and wobbles back upright.

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace quarrow {

class AimedPart : public platform::Component {
    QUARROW_TYPE(AimedPart, platform::Component)
public:
    // The frame the blow's angle is measured in (its yaw is added to the angle), usually the prop's root.
    platform::Ref<platform::Transform> ownerTransform;
    // The point the piece aims at; a sibling of the piece.
    platform::Ref<platform::Transform> targetTransform;
    float hitDistance = 0.1f;
    float animDuration = 0.2f;
    float animDurationRandomness = 0.0f;
    platform::AnimationCurve curve;
    // Re-aim every frame even while not knocked (while a target is being placed by hand).
    bool debugUpdate = false;

    static void DeclareFields(platform::Fields<AimedPart>& f) {
        f.Add("ownerTransform", &AimedPart::ownerTransform);
        f.Add("targetTransform", &AimedPart::targetTransform);
        f.Add("hitDistance", &AimedPart::hitDistance);
        f.Add("animDuration", &AimedPart::animDuration);
        f.Add("animDurationRandomness", &AimedPart::animDurationRandomness);
        f.Add("curve", &AimedPart::curve);
        f.Add("debugUpdate", &AimedPart::debugUpdate);
    }

    // Starts the knock towards aAngle (degrees, counter-clockwise from +x seen from above, in the
    // owner's frame once the owner's yaw is added).
    void Hit(float aAngle);
    // Turns the piece's up axis towards the target.
    void Aim();
    bool IsAnimating() const { return _animating; }
    const platform::Vector3& InitialTarget() const { return _initialTarget; }

    void Awake() override;
    void Update() override;

private:
    platform::Vector3 _initialTarget{0.0f};
    platform::Vector3 _displaced{0.0f};
    float _countdown = 0.0f;
    bool _animating = false;
};

}  // namespace quarrow
