#pragma once
// DropSystem: empties the droppers into the world (a system of the Gameplay scenario). Every frame,
// for each dropper (from the last node to the first) whose delay has run out: an empty dropper stops
// following, leaves the engine and goes back to its pool; otherwise one unit of its first entry is
// taken and, with the entry's chance, thrown as a pick-up at the dropper (or at what it follows). A
// unit of kind Random is replaced by a preset of its randomKind drawn by rarity. The next unit waits
// for the inventory's dropInterval. While every pick-up of a unit's kind is out (its pool at its cap) the
// unit stays in the dropper until one comes back, so no loot is thrown into nothing.

#include <vector>

#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/items/dropper.h"
#include "game/items/things_db.h"
#include "platform/core/ref.h"

namespace quarrow {

class DropSystem : public moxwork::core::ISystem, public moxwork::core::IExecuteSystem {
public:
    void AddedToEngine() override;
    void RemovedFromEngine() override { _nodes = nullptr; }
    void Execute() override;

    // One dropper's frame (what Execute does for each).
    void Step(DropperNode& aNode, float aFrame);
    // The database Random units are drawn from: the injected one, else the one at its resource path.
    ThingsDB* Database();
    void SetDatabase(ThingsDB* aDatabase) { _db = aDatabase; }

    // Takes a dropper out of the engine and back to its pool (or destroys one that no pool made).
    static void Retire(DropperNode& aNode);

private:
    moxwork::core::MoxNodeList<DropperNode>* _nodes = nullptr;
    platform::Ref<ThingsDB> _db;
    bool _lookedUp = false;
};

}  // namespace quarrow
