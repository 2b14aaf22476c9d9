/*
 * Mirrors inventory changes onto the backpack visuals. The node list's events decide which
 * inventories are listened to, and the _byInventory pairs lead from the inventory that raised an
 * event back to its node, since the events carry no node. Initialize fills the stacks from what is
 * already held, and from then on the handlers apply the changes one by one. A pair and its four
 * subscriptions are made and removed together.
 */
#include "game/character/character_backpack_system.h"

#include <algorithm>

#include "framework/core/mox_engine.h"

namespace quarrow {

void CharacterBackpackSystem::AddedToEngine() {
    _nodes = moxwork::core::MoxEngine::GetNodes<CharacterBackpackNode>();
    _nodes->EventNodeAdded.Subscribe(this, &CharacterBackpackSystem::NodeAddedHandler);
    _nodes->EventNodeRemoved.Subscribe(this, &CharacterBackpackSystem::NodeRemovedHandler);
    // Nodes that joined before this system raise no added event for it, so they are subscribed by
    // hand.
    for (CharacterBackpackNode* node : *_nodes)
        Subscribe(node);
}

void CharacterBackpackSystem::RemovedFromEngine() {
    if (_nodes) {
        _nodes->EventNodeAdded.Unsubscribe(this, &CharacterBackpackSystem::NodeAddedHandler);
        _nodes->EventNodeRemoved.Unsubscribe(this, &CharacterBackpackSystem::NodeRemovedHandler);
    }
    // Unsubscribe erases the pair it is given, so the list shrinks with each pass and the loop
    // ends. Inventories outliving the system are left with no handlers pointing to it.
    while (!_byInventory.empty())
        Unsubscribe(_byInventory.back().first);
    _nodes = nullptr;
}

void CharacterBackpackSystem::Initialize() {
    if (!_nodes) return;
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        CharacterBackpackNode* node = (*_nodes)[i];
        for (const auto& entry : node->inventory->items) {
            ThingPreset* preset = entry->preset.Get();
            if (!preset || !preset->backpack.display) continue;
            // The stack has one visual per unit, so an entry with quantity 3 adds three. Running
            // this twice would double the stack, as nothing is cleared first.
            for (int q = 0; q < entry->quantity; ++q)
                node->backpack->AddVisualItem(preset);
        }
    }
}

void CharacterBackpackSystem::NodeAddedHandler(CharacterBackpackNode* aNode) {
    Subscribe(aNode);
}

void CharacterBackpackSystem::NodeRemovedHandler(CharacterBackpackNode* aNode) {
    Unsubscribe(aNode->inventory);
}

void CharacterBackpackSystem::Subscribe(CharacterBackpackNode* aNode) {
    // An inventory is tied to the first node that brings it. A second subscription would make one
    // pick-up add two visuals.
    if (NodeOf(aNode->inventory)) return;
    _byInventory.emplace_back(aNode->inventory, aNode);
    Inventory& inventory = *aNode->inventory;
    inventory.EventPickup.Subscribe(this, &CharacterBackpackSystem::AddHandler);
    // Pick-ups and gives both put a unit into the inventory, so they share a handler.
    inventory.EventGive.Subscribe(this, &CharacterBackpackSystem::AddHandler);
    inventory.EventTake.Subscribe(this, &CharacterBackpackSystem::TakeHandler);
    inventory.EventClear.Subscribe(this, &CharacterBackpackSystem::ClearHandler);
}

void CharacterBackpackSystem::Unsubscribe(Inventory* aInventory) {
    auto it = std::find_if(_byInventory.begin(), _byInventory.end(),
                           [aInventory](const auto& aPair) { return aPair.first == aInventory; });
    // An inventory that is not registered is ignored, so a repeated removal does nothing.
    if (it == _byInventory.end()) return;
    // The iterator is used up before the events are touched, and from here NodeOf no longer finds
    // this inventory.
    _byInventory.erase(it);
    aInventory->EventPickup.Unsubscribe(this, &CharacterBackpackSystem::AddHandler);
    aInventory->EventGive.Unsubscribe(this, &CharacterBackpackSystem::AddHandler);
    aInventory->EventTake.Unsubscribe(this, &CharacterBackpackSystem::TakeHandler);
    aInventory->EventClear.Unsubscribe(this, &CharacterBackpackSystem::ClearHandler);
}

// Compares addresses in a linear search and returns null for an inventory that is not registered,
// which the handlers treat as nothing to do.
CharacterBackpackNode* CharacterBackpackSystem::NodeOf(const Inventory* aInventory) const {
    for (const auto& [inventory, node] : _byInventory) {
        if (inventory == aInventory) return node;
    }
    return nullptr;
}

void CharacterBackpackSystem::AddHandler(Inventory* aInventory, Inventory::Item* aEntry) {
    CharacterBackpackNode* node = NodeOf(aInventory);
    if (node && aEntry) node->backpack->AddVisualItem(aEntry->preset.Get());
}

void CharacterBackpackSystem::TakeHandler(Inventory* aInventory, Inventory::Item* aEntry) {
    CharacterBackpackNode* node = NodeOf(aInventory);
    // The result is ignored because a taken preset may have had no visual on the stack.
    if (node && aEntry) node->backpack->RemoveVisualItem(aEntry->preset.Get());
}

void CharacterBackpackSystem::ClearHandler(Inventory* aInventory) {
    if (CharacterBackpackNode* node = NodeOf(aInventory)) node->backpack->ClearStack();
}

}  // namespace quarrow
