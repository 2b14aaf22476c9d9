#pragma once
// CharacterMeleeSystem: the automatic swing of the Character scenario. Every physics step, for each
// character with a MeleeAttackSender (from the last node to the first):
//
//   1. a hit due from the last step is delivered (UpdateAttack); otherwise the sensor counts down and,
//      at zero, looks in front again;
//   2. what the sensor saw becomes the swing request (and the sensor's flag is cleared);
//   3. when the swing's impact comes, the sender begins a new swing (its one-hit limit starts afresh)
//      and the hit is delivered on the next step.
//
// Where a swing starts and where its impact comes from is kept in StartSwing and ImpactDue, the one
// place that knows how a character swings.

#include "framework/core/mox_node.h"
#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/character/melee_attack_sender.h"

namespace quarrow {

struct MeleeAttackNode : moxwork::core::MoxNode {
    MeleeAttackSender* sender = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<MeleeAttackNode>& aSlots) {
        aSlots.Add(&MeleeAttackNode::sender);
    }
};

class CharacterMeleeSystem : public moxwork::core::ISystem,
                             public moxwork::core::IExecuteSystem,
                             public moxwork::core::IExecuteFixedSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override { _nodes = nullptr; }
    void Execute() override {}
    void ExecuteFixed() override;

    // One node's physics step (what ExecuteFixed does for each).
    static void Step(MeleeAttackNode& aNode, float aFixedStep);

private:
    // Asks the character to swing when aWanted (the sensor saw a target).
    static void StartSwing(MeleeAttackNode& aNode, bool aWanted);
    // True once per swing, on the step its blow lands.
    static bool ImpactDue(MeleeAttackNode& aNode, float aFixedStep);

    moxwork::core::MoxNodeList<MeleeAttackNode>* _nodes = nullptr;
};

}  // namespace quarrow
