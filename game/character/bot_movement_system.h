#pragma once
// BotMovementSystem: drives the controllers of the bots (the prisoners), whose control state their own
// states write: every frame each bot's UpdateMovement, every physics step its physics-step movement,
// from the last node to the first. It writes no input.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/character/bot_node.h"

namespace quarrow {

class BotMovementSystem : public moxwork::core::ISystem,
                          public moxwork::core::IExecuteSystem,
                          public moxwork::core::IExecuteFixedSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;
    void ExecuteFixed() override;

    moxwork::core::MoxNodeList<BotNode>* Nodes() const { return _nodes; }

private:
    moxwork::core::MoxNodeList<BotNode>* _nodes = nullptr;
};

}  // namespace quarrow
