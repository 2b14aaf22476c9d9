/*
 * Runs the melee cycle of the attack nodes in physics steps. A step first resolves a pending
 * attack or lets the sensor timer run, then turns CanAttack into a swing request, and last checks
 * whether a swing has reached its impact. An impact sets IsAttack, so its attack is resolved on
 * the following step. Characters with a controller or animation component use those, and others
 * rely on the sender's own swing.
 */
#include "game/character/character_melee_system.h"

#include "framework/core/mox_engine.h"
#include "game/character/mox_character_animation_melee.h"
#include "game/character/mox_user_control_third_person.h"
#include "platform/core/time.h"

namespace quarrow {

void CharacterMeleeSystem::AddedToEngine() {
    _nodes = moxwork::core::MoxEngine::GetNodes<MeleeAttackNode>();
}

void CharacterMeleeSystem::ExecuteFixed() {
    if (!_nodes) return;
    const float step = platform::Time::fixedDeltaTime();
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        // A step may remove nodes, so the index is checked again.
        if (i >= _nodes->Count()) continue;
        Step(*(*_nodes)[i], step);
    }
}

void CharacterMeleeSystem::Step(MeleeAttackNode& aNode, float aFixedStep) {
    MeleeAttackSender& s = *aNode.sender;
    if (s.IsAttack) {
        s.UpdateAttack();
        s.IsAttack = false;
    } else {
        // The timer stands still on a step that resolves an attack. With an interval of 0.1 and
        // steps of 0.02, the sensor runs about every fifth step.
        s.SensorInterval -= aFixedStep;
        if (s.SensorInterval <= 0.0f) {
            s.UpdateSensor();
            s.SensorInterval = s.updateSensorInterval;
        }
    }
    const bool wanted = s.CanAttack;
    // The wish is used up here, so it must be raised again to count on a later step.
    s.CanAttack = false;
    StartSwing(aNode, wanted);
    if (ImpactDue(aNode, aFixedStep)) {
        s.BeginSwing();
        s.IsAttack = true;
    }
}

void CharacterMeleeSystem::StartSwing(MeleeAttackNode& aNode, bool aWanted) {
    MeleeAttackSender& s = *aNode.sender;
    // The controller starts its melee action for index 1 on its next frame (and keeps its own pace).
    if (MoxUserControlThirdPerson* control = s.Control()) {
        // Writing 0 as well withdraws the request once the attack is no longer wanted.
        control->state.actionIndex = aWanted ? 1 : 0;
        return;
    }
    if (aWanted) s.RequestSwing();
}

bool CharacterMeleeSystem::ImpactDue(MeleeAttackNode& aNode, float aFixedStep) {
    MeleeAttackSender& s = *aNode.sender;
    if (MoxCharacterAnimationMelee* animation = s.Animation()) {
        if (!animation->PhysicsBlow) return false;
        // Clearing the flag makes one blow count as one impact, where leaving it set would start
        // an attack on each later step.
        animation->PhysicsBlow = false;
        return true;
    }
    return s.AdvanceSwing(aFixedStep);
}

}  // namespace quarrow
