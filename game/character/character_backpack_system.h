#pragma once
// CharacterBackpackSystem: keeps each backpack's stack in step with its inventory (a system of the
// Character scenario). It listens to the inventory of every backpack node: a pick-up or a give adds one
// visual of the moved preset, a take removes one, a clear empties the stack. One visual moves per event
// whatever the quantity, since every flow in the game moves one unit per call. At initialisation every
// unit already held (of presets shown on the stack) gets its visual.

#include <utility>
#include <vector>

#include "framework/core/mox_node.h"
#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/character/backpack.h"
#include "game/items/inventory.h"

namespace quarrow {

struct CharacterBackpackNode : moxwork::core::MoxNode {
    Inventory* inventory = nullptr;
    Backpack* backpack = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<CharacterBackpackNode>& aSlots) {
        aSlots.Add(&CharacterBackpackNode::inventory);
        aSlots.Add(&CharacterBackpackNode::backpack);
    }
};

class CharacterBackpackSystem : public moxwork::core::ISystem, public moxwork::core::IInitializeSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Initialize() override;

private:
    void NodeAddedHandler(CharacterBackpackNode* aNode);
    void NodeRemovedHandler(CharacterBackpackNode* aNode);
    void Subscribe(CharacterBackpackNode* aNode);
    void Unsubscribe(Inventory* aInventory);
    CharacterBackpackNode* NodeOf(const Inventory* aInventory) const;

    void AddHandler(Inventory* aInventory, Inventory::Item* aEntry);
    void TakeHandler(Inventory* aInventory, Inventory::Item* aEntry);
    void ClearHandler(Inventory* aInventory);

    moxwork::core::MoxNodeList<CharacterBackpackNode>* _nodes = nullptr;
    std::vector<std::pair<Inventory*, CharacterBackpackNode*>> _byInventory;
};

}  // namespace quarrow
