#pragma once
// DamageSystem: applies the hits recorded on receivers, once per frame (a system of the Gameplay
// scenario). For each damage node with a hit, from the last to the first: the effect and the sound `Hit`
// at the impact point (from the entity's presets, when it has them), the knock of its breakable parts,
// then, unless immortal, the loss of the hit's damage; the hit is then cleared.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/character/health_node.h"

namespace quarrow {

class DamageSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override { _nodes = nullptr; }
    void Execute() override;

    // Applies one node's recorded hit, if any.
    static void Apply(DamageNode& aNode);

private:
    moxwork::core::MoxNodeList<DamageNode>* _nodes = nullptr;
};

}  // namespace quarrow
