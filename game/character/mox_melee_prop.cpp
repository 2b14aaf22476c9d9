/*
 * Switches a prop between a carried state, with its capsule collider on, and a loose one, with its
 * box collider on, and strengthens it for the length of a timed action. Radius, mass and pin
 * weight are recorded once and every later value is worked out from that record, so repeated
 * actions do not compound.
 */
#include "game/character/mox_melee_prop.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace quarrow {

void MoxMeleeProp::DeclareFields(platform::Fields<MoxMeleeProp>& f) {
    f.Add("capsuleCollider", &MoxMeleeProp::capsuleCollider);
    f.Add("boxCollider", &MoxMeleeProp::boxCollider);
    f.Add("actionColliderRadiusMlp", &MoxMeleeProp::actionColliderRadiusMlp);
    f.Add("actionAdditionalPinWeight", &MoxMeleeProp::actionAdditionalPinWeight);
    f.Add("actionMassMlp", &MoxMeleeProp::actionMassMlp);
    f.Add("COMOffset", &MoxMeleeProp::COMOffset);
}

void MoxMeleeProp::CaptureDefaults() {
    // Every entry point that changes values calls this first, so the record is right even if a
    // pick-up comes before Start.
    if (_captured) return;
    _captured = true;
    _defaultRadius = capsuleCollider ? capsuleCollider->radius() : 0.0f;
    _defaultMass = mass;
    _defaultPinWeight = pinWeight;
}

void MoxMeleeProp::Start() {
    CaptureDefaults();
    // A prop already in a hand keeps the colliders that OnPickedUp set.
    if (isPickedUp()) return;
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (boxCollider) boxCollider->SetEnabled(true);
}

void MoxMeleeProp::RestoreDefaults() {
    if (capsuleCollider) capsuleCollider->SetRadius(_defaultRadius);
    mass = _defaultMass;
    pinWeight = _defaultPinWeight;
}

void MoxMeleeProp::StartAction(float aDuration) {
    CaptureDefaults();
    if (capsuleCollider) capsuleCollider->SetRadius(_defaultRadius * actionColliderRadiusMlp);
    mass = _defaultMass * actionMassMlp;
    // The pin weight is replaced, not multiplied as radius and mass are.
    pinWeight = actionAdditionalPinWeight;
    _actionTime = aDuration > 0.0f ? aDuration : 0.0f;
    // Update ignores a time of zero, so a zero or negative duration has to be undone here.
    if (_actionTime == 0.0f) RestoreDefaults();
}

void MoxMeleeProp::Update() {
    if (_actionTime <= 0.0f) return;
    _actionTime -= platform::Time::deltaTime();
    if (_actionTime <= 0.0f) {
        _actionTime = 0.0f;
        RestoreDefaults();
    }
}

void MoxMeleeProp::OnPickedUp(platform::PropHolder&) {
    CaptureDefaults();
    // Ends a running action, so its boost does not carry over into the new state.
    _actionTime = 0.0f;
    RestoreDefaults();
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetCenterOfMass(COMOffset);
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (boxCollider) boxCollider->SetEnabled(false);
}

void MoxMeleeProp::OnDropped() {
    CaptureDefaults();
    _actionTime = 0.0f;
    RestoreDefaults();
    if (auto* body = GetComponent<platform::Rigidbody>()) body->ResetCenterOfMass();
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (boxCollider) boxCollider->SetEnabled(true);
}

}  // namespace quarrow
