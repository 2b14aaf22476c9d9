#pragma once
// BuildSystem: selection, payment and completion of every build pad, each frame from the last pad to the
// first (a pad may leave during the pass).
//
// A pad is selected when the payer holds the priced preset itself, and stays selected while the payer
// stays on it. A filled pad turns its idle filter on again every frame, so a payer who picks up more
// while standing there resumes paying. While the filter is idle, a pad paid at least its price completes:
// it hides for good, runs its action list with delays (the pad as caller) and leaves the engine. The
// label is recomputed when the pad's inventory changes, never per frame.

#include <unordered_map>

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/construction/build_place_node.h"

namespace quarrow {

class BuildSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // Raised when a pad completes (before its list runs).
    platform::Event<BuildPlace*> EventCompleted;

private:
    void NodeAdded(BuildPlaceNode* aNode);
    void NodeRemoved(BuildPlaceNode* aNode);
    void ChangeHandler(Inventory* aInventory, Inventory::Item* aItem, int aOld, Inventory::Action aAction);
    static void UpdateQuantity(BuildPlaceNode& aNode);

    moxwork::core::MoxNodeList<BuildPlaceNode>* _nodes = nullptr;
    std::unordered_map<Inventory*, BuildPlaceNode*> _byInventory;
    platform::Subscription _added;
    platform::Subscription _removed;
};

}  // namespace quarrow
