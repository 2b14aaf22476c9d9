#pragma once
// ResourceFilterSystem: runs the transfers of every filter that is outputting, one unit per interval:
// all input filters in list order, then all output filters.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/items/filter_nodes.h"

namespace quarrow {

class ResourceFilterSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    moxwork::core::MoxNodeList<InputFilterNode>* _inputs = nullptr;
    moxwork::core::MoxNodeList<OutputFilterNode>* _outputs = nullptr;
};

}  // namespace quarrow
