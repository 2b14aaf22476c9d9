/*
 * Turns an action index posted by the melee character into an animator state, a lowered right hand
 * and a delayed PhysicsBlow flag. Update takes the index, clears it on the character, and then
 * runs two independent countdowns, one for the hand weight and one for the blow. Both stand still
 * while the character is broken, because Update returns before reaching them.
 */
#include "game/character/mox_character_animation_melee.h"

#include <algorithm>
#include <cmath>

#include "game/character/mox_character_melee.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ik/full_body_ik.h"

namespace quarrow {

namespace {
const int kActionIndex = platform::Animator::StringToHash("ActionIndex");
}

void MoxCharacterAnimationMelee::DeclareFields(platform::Fields<MoxCharacterAnimationMelee>& f) {
    f.Add("bodyIk", &MoxCharacterAnimationMelee::bodyIk);
    f.Add("delayBeforePhysicsHit", &MoxCharacterAnimationMelee::delayBeforePhysicsHit);
}

void MoxCharacterAnimationMelee::Awake() {
    MoxCharacterAnimationThirdPerson::Awake();
    if (!bodyIk) bodyIk = GetComponent<platform::FullBodyIK>();
}

void MoxCharacterAnimationMelee::Update() {
    MoxCharacterAnimationThirdPerson::Update();
    const float dt = platform::Time::deltaTime();
    // The cast is retried until it succeeds, so a controller assigned late is still picked up.
    // With a controller of another type _melee stays null and no action starts.
    if (!_melee && characterController) _melee = dynamic_cast<MoxCharacterMelee*>(characterController.Get());
    if (!animator || !characterController || characterController->IsBroken()) return;
    // Resetting before the check makes an index set below last only until the next Update that
    // gets this far.
    animator->SetInteger(kActionIndex, -1);

    MoxCharacterMelee* melee = _melee.Get();
    if (melee && melee->CurrentActionIndex >= 0 &&
        melee->CurrentActionIndex < static_cast<int>(melee->actions.size())) {
        const MoxCharacterMelee::Action& action =
            melee->actions[static_cast<size_t>(melee->CurrentActionIndex)];
        // An action that starts while a blow is pending restarts the delay, so the earlier blow is
        // never raised.
        _blowTimer = delayBeforePhysicsHit;
        _blowPending = true;
        if (bodyIk) bodyIk->rightHand().positionWeight = 0.0f;
        _handWeightTimer = 1.0f;
        _handWeightReturning = true;
        animator->SetInteger(kActionIndex, melee->CurrentActionIndex);
        animator->CrossFadeInFixedTime(action.anim.stateName, action.anim.transitionDuration,
                                       action.anim.layer, action.anim.fixedTime);
        // Without this the same action would start again on every frame.
        melee->CurrentActionIndex = -1;
    }

    if (_handWeightReturning) {
        _handWeightTimer -= dt;
        if (_handWeightTimer <= 0.0f && bodyIk) {
            float& weight = bodyIk->rightHand().positionWeight;
            // Once the second is over, the weight closes a share of the remaining gap each frame.
            // With dt 0.02 the share is 0.08, so the first step goes from 0 to 0.036. Such easing
            // only creeps up on its goal, hence the snap within 0.001.
            weight += (kRestHandWeight - weight) * std::clamp(dt * 4.0f, 0.0f, 1.0f);
            if (std::fabs(weight - kRestHandWeight) < 1e-3f) {
                weight = kRestHandWeight;
                _handWeightReturning = false;
            }
        } else if (!bodyIk) {
            _handWeightReturning = false;
        }
    }

    if (_blowPending) {
        _blowTimer -= dt;
        if (_blowTimer <= 0.0f) {
            _blowPending = false;
            PhysicsBlow = true;
        }
    }
}

}  // namespace quarrow
