#pragma once
// EliminateSystem: refills the health of every health-bearing entity as it joins the engine (a level's
// props and characters start whole). It runs in no pass; what happens at low health is the visual
// state's business.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/character/health_node.h"
#include "platform/core/event.h"

namespace quarrow {

class EliminateSystem : public moxwork::core::ISystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    void NodeAddedHandler(HealthNode* aNode);

    moxwork::core::MoxNodeList<HealthNode>* _nodes = nullptr;
};

}  // namespace quarrow
