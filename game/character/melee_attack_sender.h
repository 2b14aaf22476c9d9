#pragma once
// MeleeAttackSender: the short rays in front of an attacker. Consecutive hitPoints (in the attacker's
// local frame) make the ray segments, so n points give n - 1 segments; each segment is one ray from its
// first point towards its second, as long as the segment, against raycastMask, ignoring triggers.
//
// The sensor (UpdateSensor) only notices that something is in front (CanAttack); delivering
// (UpdateAttack) casts the same rays again and records a hit on the receivers it finds. Each swing
// delivers at most one hit unless allowMultipleDamage is on, and the limit is per swing: BeginSwing,
// called as each new swing lands, clears it, so a character that stays in front of a target keeps
// chopping whichever way the flag is authored.
//
// A character with the animated melee chain swings through it: the sender asks for the melee action
// through the character's control state and the blow lands when the model's animation reports it
// (Control(), Animation()). Characters without that chain swing on the sender's own clock (RequestSwing
// and AdvanceSwing): a swing lasts swingDuration and lands impactDelay seconds after it starts.

#include <vector>

#include "game/character/health.h"
#include "game/character/melee_attack_receiver.h"
#include "platform/core/layer_mask.h"
#include "platform/core/ref.h"

namespace quarrow {

class MoxCharacterAnimationMelee;
class MoxUserControlThirdPerson;

class MeleeAttackSender : public platform::Component {
    QUARROW_TYPE(MeleeAttackSender, platform::Component)
public:
    platform::LayerMask raycastMask = platform::LayerMask::Everything();
    bool allowMultipleDamage = false;
    std::vector<platform::Vector3> hitPoints;
    float updateSensorInterval = 0.1f;
    // The sender's own swing clock (used when no animation times the swing).
    float swingDuration = 0.9f;
    float impactDelay = 0.5f;

    static void DeclareFields(platform::Fields<MeleeAttackSender>& f) {
        f.Add("raycastMask", &MeleeAttackSender::raycastMask);
        f.Add("allowMultipleDamage", &MeleeAttackSender::allowMultipleDamage);
        f.Add("hitPoints", &MeleeAttackSender::hitPoints);
        f.Add("updateSensorInterval", &MeleeAttackSender::updateSensorInterval);
        f.Add("swingDuration", &MeleeAttackSender::swingDuration);
        f.Add("impactDelay", &MeleeAttackSender::impactDelay);
    }

    // Seconds to the next sensor pass.
    float SensorInterval = 0.0f;
    // The sensor saw something in front.
    bool CanAttack = false;
    // Deliver the hit on the next physics step.
    bool IsAttack = false;

    // Tests the segments in order; CanAttack at the first that hits anything.
    void UpdateSensor();
    // Casts the segments and records a hit on each receiver (with a Health on its object) not yet hit in
    // this swing; stops after the first unless allowMultipleDamage. Nothing while a hit of this swing has
    // landed already and multiple damage is off. Returns how many receivers were hit.
    int UpdateAttack();
    // A new swing lands: the previous swing's hits no longer limit this one.
    void BeginSwing();
    bool HasHit() const { return _hasHit; }

    // The own clock: starts a swing unless one is running; true when one started.
    bool RequestSwing();
    // Advances a running swing; true once per swing, when its impact is due.
    bool AdvanceSwing(float aSeconds);
    bool IsSwinging() const { return _swinging; }

    // The world points of the segments (attacker position + rotation x local point).
    platform::Vector3 WorldPoint(size_t aIndex) const;
    int SegmentCount() const { return hitPoints.size() < 2 ? 0 : static_cast<int>(hitPoints.size()) - 1; }

    Health* OwnHealth() const { return _health.Get(); }
    // The character's control state on the same object and the model's melee animation below it, when the
    // character has them.
    MoxUserControlThirdPerson* Control() const { return _control.Get(); }
    MoxCharacterAnimationMelee* Animation() const { return _animation.Get(); }

    void Awake() override;

private:
    platform::Ref<Health> _health;
    platform::Ref<MoxUserControlThirdPerson> _control;
    platform::Ref<MoxCharacterAnimationMelee> _animation;
    bool _hasHit = false;
    // Receivers hit in the current delivery (reserved once, so delivering allocates nothing).
    std::vector<MeleeAttackReceiver*> _hitReceivers;
    bool _swinging = false;
    bool _impactDone = false;
    float _swingTime = 0.0f;
};

}  // namespace quarrow
