#pragma once
// MoxMeleeProp: a weapon a character swings. Lying about it collides as its box; in a hand as its
// capsule. An action makes it count for more for the action's duration (a wider capsule, more mass, a
// firmer grip), then it returns to the values it had when it started.

#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ik/prop.h"

namespace platform {
class BoxCollider;
class CapsuleCollider;
}  // namespace platform

namespace quarrow {

class MoxMeleeProp : public platform::Prop {
    QUARROW_TYPE(MoxMeleeProp, platform::Prop)
public:
    platform::Ref<platform::CapsuleCollider> capsuleCollider;
    platform::Ref<platform::BoxCollider> boxCollider;
    float actionColliderRadiusMlp = 1.0f;
    float actionAdditionalPinWeight = 1.0f;
    float actionMassMlp = 1.0f;
    platform::Vector3 COMOffset{0.0f};

    static void DeclareFields(platform::Fields<MoxMeleeProp>& f);

    // Strengthens the prop for aDuration seconds (a running action's time starts over).
    void StartAction(float aDuration);
    bool IsInAction() const { return _actionTime > 0.0f; }

    void Update() override;

protected:
    void Start() override;
    void OnPickedUp(platform::PropHolder& aHolder) override;
    void OnDropped() override;

private:
    void CaptureDefaults();
    void RestoreDefaults();

    bool _captured = false;
    float _defaultRadius = 0.0f;
    float _defaultMass = 1.0f;
    float _defaultPinWeight = 1.0f;
    float _actionTime = 0.0f;
};

}  // namespace quarrow
