#pragma once
// RagdollPuppet: whether a character is in control of its body. Normal until something knocks it;
// a knocked puppet falls over (a kinematic tip of the body about the feet, towards the knock),
// lies for a while, gets up again and is normal once more. Character controllers read IsNormal to
// suspend movement, jumps and actions meanwhile.
//
// The fall turns the pose root (the hips, found by name under this object when left empty) after the
// animator above it has posed it (LateUpdate), about the floor point beneath it in its parent's frame,
// lifting it by liftHeight once flat so that the body lies on the floor rather than in it.
//
// Boosts (from PuppetBooster) raise immunity, which weakens knocks (a knock of strength s topples the
// puppet when s x (1 - immunity) reaches knockThreshold), and impulseMlp, which hit code may read to
// strengthen the knocks this character deals; both fall back to 0 at boostFalloff per second.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace platform {

class Animator;

enum class PuppetState : int { Normal = 0, Knocked = 1, GettingUp = 2 };

}  // namespace platform

QUARROW_ENUM_NAMES(platform::PuppetState, {platform::PuppetState::Normal, "Normal"},
                   {platform::PuppetState::Knocked, "Knocked"},
                   {platform::PuppetState::GettingUp, "GettingUp"})

namespace platform {

class RagdollPuppet final : public Component {
    QUARROW_TYPE(RagdollPuppet, Component)
public:
    Ref<Transform> poseRoot;
    float fallDuration = 0.5f;
    float lieDuration = 1.5f;
    float getUpDuration = 0.8f;
    float liftHeight = 0.12f;
    float knockThreshold = 0.5f;
    float boostFalloff = 1.0f;

    PuppetState state() const { return _state; }
    bool IsNormal() const { return _state == PuppetState::Normal; }
    // Seconds since the current state began.
    float stateTime() const { return _stateTime; }

    // Knocks the puppet over towards aDirection (world; the horizontal part counts; none: backwards).
    // Refused (false) while it is not normal or when immunity absorbs the knock.
    bool Knock(const Vector3& aDirection, float aStrength = 1.0f);
    // Back to normal at once, the body upright.
    void Recover();

    void Boost(float aImmunity, float aImpulseMlp);
    float immunity() const { return _immunity; }
    float impulseMlp() const { return _impulseMlp; }

    // Raised with the new state whenever it changes.
    Event<PuppetState> EventStateChanged;

    void LateUpdate() override;

    static void DeclareFields(Fields<RagdollPuppet>& f) {
        f.Add("poseRoot", &RagdollPuppet::poseRoot);
        f.Add("fallDuration", &RagdollPuppet::fallDuration);
        f.Add("lieDuration", &RagdollPuppet::lieDuration);
        f.Add("getUpDuration", &RagdollPuppet::getUpDuration);
        f.Add("liftHeight", &RagdollPuppet::liftHeight);
        f.Add("knockThreshold", &RagdollPuppet::knockThreshold);
        f.Add("boostFalloff", &RagdollPuppet::boostFalloff);
    }

private:
    void SetState(PuppetState aState);
    // How far over the body is: 0 upright, 1 flat.
    float Tilt() const;
    void ApplyPose();
    void FindPoseRoot();
    // Keeps the pose root's placement now as the one to tip over.
    void CaptureBase(const Transform& aRoot);

    PuppetState _state = PuppetState::Normal;
    float _stateTime = 0.0f;
    float _immunity = 0.0f;
    float _impulseMlp = 0.0f;
    Vector3 _fallDirection{0.0f, 0.0f, -1.0f};  // in the pose root's parent frame
    Ref<Animator> _animator;
    bool _searched = false;
    // The pose root's local placement before the fall was applied (the animator's, or the one at the
    // knock when nothing animates it).
    Vector3 _basePosition{0.0f};
    Quaternion _baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _hasBase = false;
    uint32_t _baseVersion = 0;
};

}  // namespace platform
