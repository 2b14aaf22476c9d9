#pragma once
// Savable: the base of every scene object the world save keeps. Each kind writes one member named after
// its object into the save document and reads it back.

#include "framework/core/mox_node.h"
#include "framework/json/mox_json_handle.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace quarrow {

class Inventory;

class Savable : public platform::Component {
    QUARROW_TYPE(Savable, platform::Component)
public:
    virtual void WriteData(moxwork::json::MoxJSONHandle /*aTarget*/) {}
    virtual void ReadData(moxwork::json::MoxJSONHandle /*aSource*/) {}
};

struct SavableNode : moxwork::core::MoxNode {
    Savable* savable = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<SavableNode>& aSlots) {
        aSlots.Add(&SavableNode::savable);
    }
};

// Saves an inventory: the player's and a storage's alike.
class SavableInventory : public Savable {
    QUARROW_TYPE(SavableInventory, Savable)
public:
    void Awake() override;
    void WriteData(moxwork::json::MoxJSONHandle aTarget) override;
    void ReadData(moxwork::json::MoxJSONHandle aSource) override;

protected:
    // The inventory on this object, or null.
    Inventory* TargetInventory();

    platform::Ref<Inventory> _inventory;
};

class SavablePlayer : public SavableInventory {
    QUARROW_TYPE(SavablePlayer, SavableInventory)
};

class SavableStorage : public SavableInventory {
    QUARROW_TYPE(SavableStorage, SavableInventory)
};

}  // namespace quarrow
