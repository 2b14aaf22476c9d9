#pragma once
// The node types over Health: every health-bearing entity (EliminateSystem refills it when it joins),
// and those that can be hit (DamageSystem applies their hits).

#include "framework/core/mox_node.h"
#include "game/character/health.h"
#include "game/character/melee_attack_receiver.h"

namespace quarrow {

struct HealthNode : moxwork::core::MoxNode {
    Health* health = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<HealthNode>& aSlots) {
        aSlots.Add(&HealthNode::health);
    }
};

struct DamageNode : moxwork::core::MoxNode {
    Health* health = nullptr;
    MeleeAttackReceiver* receiver = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<DamageNode>& aSlots) {
        aSlots.Add(&DamageNode::health);
        aSlots.Add(&DamageNode::receiver);
    }
};

}  // namespace quarrow
