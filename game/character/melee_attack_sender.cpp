/*
 * Finds and hits targets along a chain of points, and times swings for characters without an
 * animation. Sensing and delivering both rebuild the segments from the current transform, so a
 * target seen by UpdateSensor can be missed by a later UpdateAttack. The swing clock and the hit
 * limit are separate states: RequestSwing does not clear the limit, so the caller must also call
 * BeginSwing.
 */
#include "game/character/melee_attack_sender.h"

#include <algorithm>

#include "game/character/mox_character_animation_melee.h"
#include "game/character/mox_user_control_third_person.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace quarrow {

void MeleeAttackSender::Awake() {
    _health = GetComponent<Health>();
    _control = GetComponent<MoxUserControlThirdPerson>();
    _animation = gameObject()->GetComponentInChildren<MoxCharacterAnimationMelee>(true);
    _hitReceivers.reserve(8);
}

platform::Vector3 MeleeAttackSender::WorldPoint(size_t aIndex) const {
    const platform::Transform* t = transform();
    return t->position() + t->rotation() * hitPoints[aIndex];
}

void MeleeAttackSender::UpdateSensor() {
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap round on an empty
    // list.
    for (size_t i = 0; i + 1 < hitPoints.size(); ++i) {
        const platform::Vector3 from = WorldPoint(i);
        const platform::Vector3 along = WorldPoint(i + 1) - from;
        const float length = glm::length(along);
        // Two equal points give no direction to cast along.
        if (length <= 0.0f) continue;
        if (platform::Physics::Raycast(from, along, length, raycastMask, platform::TriggerPolicy::Ignore)) {
            CanAttack = true;
            return;
        }
    }
}

int MeleeAttackSender::UpdateAttack() {
    if (_hasHit && !allowMultipleDamage) return 0;
    _hitReceivers.clear();
    int hits = 0;
    for (size_t i = 0; i + 1 < hitPoints.size(); ++i) {
        const platform::Vector3 from = WorldPoint(i);
        const platform::Vector3 along = WorldPoint(i + 1) - from;
        const float length = glm::length(along);
        if (length <= 0.0f) continue;
        platform::RaycastHit hit;
        if (!platform::Physics::Raycast(from, along, hit, length, raycastMask,
                                        platform::TriggerPolicy::Ignore))
            continue;
        // The collider may sit on a child of the target; the receiver and its health share one object.
        auto* receiver = hit.collider->gameObject()->GetComponentInParent<MeleeAttackReceiver>();
        if (!receiver || !receiver->GetComponent<Health>()) continue;
        // Neighbouring segments can meet the same target; without this check it would be recorded
        // and counted twice in one delivery.
        if (std::find(_hitReceivers.begin(), _hitReceivers.end(), receiver) != _hitReceivers.end()) continue;
        _hitReceivers.push_back(receiver);
        receiver->ApplyHit(hit.point, _health.Get());
        _hasHit = true;
        ++hits;
        if (!allowMultipleDamage) break;
    }
    return hits;
}

void MeleeAttackSender::BeginSwing() {
    _hasHit = false;
    _hitReceivers.clear();
}

bool MeleeAttackSender::RequestSwing() {
    if (_swinging) return false;
    _swinging = true;
    _impactDone = false;
    _swingTime = 0.0f;
    return true;
}

bool MeleeAttackSender::AdvanceSwing(float aSeconds) {
    if (!_swinging) return false;
    _swingTime += aSeconds;
    bool impact = false;
    // Steps rarely land exactly on the delay, hence the comparison and the flag. With a delay of
    // 0.5 and steps of 0.2, the impact comes on the third step, at about 0.6, and not again on the
    // fourth.
    if (!_impactDone && _swingTime >= impactDelay) {
        _impactDone = true;
        impact = true;
    }
    // Tested after the impact, so one long step that passes both times still reports the blow
    // before the swing ends.
    if (_swingTime >= swingDuration) _swinging = false;
    return impact;
}

}  // namespace quarrow
