#pragma once
// CharacterSnakeSystem: moves every follow point of the trails after its target, every frame (a system
// of the Character scenario), from the last node to the first.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/character/snake_point.h"

namespace quarrow {

class CharacterSnakeSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override { _nodes = nullptr; }
    void Execute() override;

private:
    moxwork::core::MoxNodeList<SnakeNode>* _nodes = nullptr;
};

}  // namespace quarrow
