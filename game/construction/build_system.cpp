/*
 * Takes build pads from payment to removal. Adding the system subscribes to each pad's inventory
 * and indexes the pads by it, so ChangeHandler can find the pad whose label needs a new amount.
 * Execute polls the pads each frame, passes the pad's output state on to its filter and closes the
 * pads that are paid. Completion takes a pad out of the engine, which shrinks the very list
 * Execute is walking.
 */
#include "game/construction/build_system.h"

#include <algorithm>

#include "framework/core/mox_engine.h"

namespace quarrow {

using moxwork::core::MoxEngine;

int BuildPlaceNode::Paid() const {
    const ThingPreset* preset = Preset();
    return preset ? inventory->GetQuantityBy(preset) : 0;
}

void BuildSystem::AddedToEngine() {
    _byInventory.clear();
    _nodes = MoxEngine::GetNodes<BuildPlaceNode>();
    _added = _nodes->EventNodeAdded.Subscribe([this](BuildPlaceNode* aNode) { NodeAdded(aNode); });
    _removed = _nodes->EventNodeRemoved.Subscribe([this](BuildPlaceNode* aNode) { NodeRemoved(aNode); });
    // Pads already in the list raise no added event, so they are taken in by hand.
    for (int i = 0; i < _nodes->Count(); ++i)
        NodeAdded((*_nodes)[i]);
}

void BuildSystem::RemovedFromEngine() {
    if (_nodes) {
        for (int i = 0; i < _nodes->Count(); ++i)
            NodeRemoved((*_nodes)[i]);
        _nodes->EventNodeAdded.Unsubscribe(_added);
        _nodes->EventNodeRemoved.Unsubscribe(_removed);
    }
    _nodes = nullptr;
    _byInventory.clear();
}

void BuildSystem::NodeAdded(BuildPlaceNode* aNode) {
    aNode->inventory->EventChange.Subscribe(this, &BuildSystem::ChangeHandler);
    _byInventory[aNode->inventory] = aNode;
    UpdateQuantity(*aNode);
}

void BuildSystem::NodeRemoved(BuildPlaceNode* aNode) {
    aNode->inventory->EventChange.Unsubscribe(this, &BuildSystem::ChangeHandler);
    _byInventory.erase(aNode->inventory);
}

void BuildSystem::ChangeHandler(Inventory* aInventory, Inventory::Item*, int, Inventory::Action) {
    auto it = _byInventory.find(aInventory);
    if (it != _byInventory.end()) UpdateQuantity(*it->second);
}

// With a price of 10, 4 paid shows 6 and 12 paid shows 0. NodeAdded calls this too, so a pad that
// joins with something already paid starts with the right label.
void BuildSystem::UpdateQuantity(BuildPlaceNode& aNode) {
    // An overpaid pad shows 0, never a negative price.
    aNode.place->SetQuantity(std::max(0, aNode.Price() - aNode.Paid()));
}

void BuildSystem::Execute() {
    if (!_nodes) return;
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        BuildPlaceNode* node = (*_nodes)[i];
        BuildPlace* place = node->place;
        InputFilter* filter = node->filter;

        if (place->IsInside()) {
            Inventory* payer = place->BuilderInventory();
            if (!place->IsSelected() && payer && payer->Contains(node->Preset())) place->SetSelected(true);
        } else {
            place->SetSelected(false);
        }

        if (place->IsOutput() && !filter->IsOutput()) {
            filter->TurnOn(place->BuilderInventory());
        } else if (!place->IsOutput() && filter->IsOutput()) {
            filter->TurnOff();
        }

        // Paid at least the price: a unit that landed after the last one was queued still completes it.
        if (!filter->IsOutput() && node->Paid() >= node->Price()) {
            filter->TurnOff();
            // Marked first: from here on the pad refuses action calls, so neither a listener nor
            // its own list can start it again.
            place->MarkCompleted();
            EventCompleted.Raise(place);
            node->actionList->CallAction(place->gameObject(), true);
            // Comes last, since the lines above still use the node.
            MoxEngine::RemoveEntity(node->Entity);
        }
    }
}

}  // namespace quarrow
