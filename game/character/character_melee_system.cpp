#include "game/character/character_melee_system.h"

#include "framework/core/mox_engine.h"
#include "platform/core/time.h"

namespace quarrow {

void CharacterMeleeSystem::AddedToEngine() {
    _nodes = moxwork::core::MoxEngine::GetNodes<MeleeAttackNode>();
}

void CharacterMeleeSystem::ExecuteFixed() {
    if (!_nodes) return;
    const float step = platform::Time::fixedDeltaTime();
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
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
        s.SensorInterval -= aFixedStep;
        if (s.SensorInterval <= 0.0f) {
            s.UpdateSensor();
            s.SensorInterval = s.updateSensorInterval;
        }
    }
    const bool wanted = s.CanAttack;
    s.CanAttack = false;
    StartSwing(aNode, wanted);
    if (ImpactDue(aNode, aFixedStep)) {
        s.BeginSwing();
        s.IsAttack = true;
    }
}

void CharacterMeleeSystem::StartSwing(MeleeAttackNode& aNode, bool aWanted) {
    if (aWanted) aNode.sender->RequestSwing();
}

bool CharacterMeleeSystem::ImpactDue(MeleeAttackNode& aNode, float aFixedStep) {
    return aNode.sender->AdvanceSwing(aFixedStep);
}

}  // namespace quarrow
