#pragma once
// CraftThingsSystem: keeps every workbench producing while its stock is low. An idle workbench checks its
// stock twice a second; below the limit it starts a batch, which is given craftDuration later, one unit
// per Give so every listener (the stock's stack, an output pad waiting for a refill) sees each.

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/construction/craft_workbench.h"

namespace quarrow {

class CraftThingsSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    static constexpr double kCheckInterval = 0.5;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // Whether a new batch may start: the stock of the product is below the limit.
    static bool Matches(const CraftWorkbenchNode& aNode);
    static void GiveBatch(CraftWorkbenchNode& aNode);

private:
    moxwork::core::MoxNodeList<CraftWorkbenchNode>* _nodes = nullptr;
};

}  // namespace quarrow
