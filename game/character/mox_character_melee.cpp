/*
 * Starts melee actions from the control state and keeps the character's speed up for a moment
 * afterwards. UpdateMovement picks the action, posts its index for the animation side and records
 * the time and movement size, all before the base movement runs. GetMoveDirection reads those two
 * records to hold the speed.
 */
#include "game/character/mox_character_melee.h"

#include <algorithm>

#include "game/character/mox_melee_prop.h"
#include "game/character/mox_user_control_third_person.h"
#include "platform/core/time.h"
#include "platform/ik/prop_holder.h"
#include "platform/ik/ragdoll_puppet.h"
#include "platform/render/particle_system.h"

namespace quarrow {

void MoxCharacterMelee::DeclareFields(platform::Fields<MoxCharacterMelee>& f) {
    f.Add("actions", &MoxCharacterMelee::actions);
    f.Add("particles", &MoxCharacterMelee::particles);
}

bool MoxCharacterMelee::PropAllows(const Action& aAction) const {
    const std::vector<int>& types = aAction.requiredPropTypes;
    if (types.empty()) return true;
    platform::Prop* prop = propMuscle ? propMuscle->currentProp() : nullptr;
    // Only the first entry is checked for empty hands: {-1, 3} allows them as well as a prop of
    // type 3, but {3, -1} does not.
    if (!prop) return types.front() == -1;
    return std::find(types.begin(), types.end(), prop->propType) != types.end();
}

void MoxCharacterMelee::UpdateMovement() {
    const float dt = platform::Time::deltaTime();
    const double now = platform::Time::time();
    if (puppet && puppet->IsNormal() && userControl && !IsBroken()) {
        for (size_t i = 0; i < actions.size(); ++i) {
            const Action& a = actions[i];
            // The time is shared by all actions, so starting one holds back the others too, each
            // for its own minFrequency. The initial -1000 lets the first action through at once
            // for ordinary gaps.
            if (now - _lastActionTime < a.minFrequency) continue;
            if (userControl->state.actionIndex != a.inputActionIndex) continue;
            if (!PropAllows(a)) continue;
            CurrentActionIndex = static_cast<int>(i);
            for (const platform::PuppetBooster& b : a.boosters)
                b.Boost(*puppet);
            platform::Prop* prop = propMuscle ? propMuscle->currentProp() : nullptr;
            if (auto* melee = dynamic_cast<MoxMeleeProp*>(prop)) {
                _blowTimer = kBlowDelay;
                melee->StartAction(a.duration);
            }
            // This also holds back later entries in the same pass if their minFrequency is above
            // zero, since the elapsed time is now 0.
            _lastActionTime = now;
            _lastActionMoveMag = glm::length(_moveDirection);
        }
    }
    // Runs outside the check above, so a blow under way still plays its particles if the puppet
    // loses its balance. A timer at or below zero is idle, which makes them play once per
    // countdown.
    if (_blowTimer > 0.0f) {
        _blowTimer -= dt;
        if (_blowTimer <= 0.0f && particles) particles->Play();
    }
    MoxCharacterThirdPerson::UpdateMovement();
}

platform::Vector3 MoxCharacterMelee::GetMoveDirection() {
    platform::Vector3 direction = MoxCharacterThirdPerson::GetMoveDirection();
    if (platform::Time::time() - _lastActionTime < kKeepSpeedTime) {
        const float length = glm::length(direction);
        // Only a slower request is raised. With a stored size of 1, (0.3, 0, 0.4) has length 0.5
        // and becomes (0.6, 0, 0.8). A request near zero has no direction to scale and would
        // divide by almost nothing, so it becomes straight ahead.
        if (length < _lastActionMoveMag) {
            direction = length > 1e-6f ? direction * (_lastActionMoveMag / length)
                                       : platform::Vector3(0.0f, 0.0f, _lastActionMoveMag);
        }
    }
    return direction;
}

}  // namespace quarrow
