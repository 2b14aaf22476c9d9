#pragma once
// InteractiveInputSystem: decides when a pad takes its visitor and switches the pad's filter. A pad is
// selected when the relevant inventory holds the filter's first preset itself (the visitor's for an
// input pad, the zone's for an output pad) and stays selected while the visitor stays inside. A filled
// pad turns its idle filter on again every frame, so the flow resumes as soon as there is something to
// move; an emptied pad turns it off.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/items/filter_nodes.h"

namespace quarrow {

class InteractiveInputSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    moxwork::core::MoxNodeList<InputNode>* _inputs = nullptr;
    moxwork::core::MoxNodeList<OutputNode>* _outputs = nullptr;
};

}  // namespace quarrow
