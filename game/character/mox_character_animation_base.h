#pragma once
// MoxCharacterAnimationBase: the animated model of a character, a child of the character controller.
// It follows the controller's body smoothly (the body moves in physics steps; the model glides between
// them) or snaps to its place under it, after every frame, or every physics step when the animator runs
// in the physics step.

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace quarrow {

class MoxCharacterAnimationBase : public platform::Component {
    QUARROW_TYPE(MoxCharacterAnimationBase, platform::Component)
public:
    bool smoothFollow = true;
    float smoothFollowSpeed = 20.0f;
    // The animator updates in the physics step (set by the animation side from the animator).
    bool animatePhysics = false;

    static void DeclareFields(platform::Fields<MoxCharacterAnimationBase>& f) {
        f.Add("smoothFollow", &MoxCharacterAnimationBase::smoothFollow);
        f.Add("smoothFollowSpeed", &MoxCharacterAnimationBase::smoothFollowSpeed);
        f.Add("animatePhysics", &MoxCharacterAnimationBase::animatePhysics);
    }

    // Jumps to its place under the character at once (after a teleport).
    void SnapToCharacter();

    void FixedUpdate() override;
    void LateUpdate() override;

protected:
    void Start() override;
    void CaptureLocalPose();
    void Follow(float aDeltaTime);

    platform::Vector3 _lastPosition{0.0f};
    platform::Quaternion _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Vector3 _localPosition{0.0f};
    platform::Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _captured = false;
};

}  // namespace quarrow
