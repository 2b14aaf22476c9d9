#pragma once
// Dropper: a short-lived pooled object (the pool "dropper") that empties its inventory into the world,
// one unit per the inventory's dropInterval, each unit thrown as a pick-up with its entry's chance.
// Before it starts, SelectThings chooses one entry per loot group (Alpha, Beta, Gamma) by the entries'
// chances: the chosen one is thrown for sure, the others lose a unit. Entries of group None keep all
// their units, each thrown with its own chance. DropSystem drives it and returns it to its pool once
// its inventory is empty.

#include <string>
#include <vector>

#include "framework/core/mox_node.h"
#include "game/items/inventory.h"
#include "platform/core/ref.h"

namespace moxwork::core {
class MoxEntity;
}

namespace quarrow {

class ThingsDB;

class Dropper : public platform::Component {
    QUARROW_TYPE(Dropper, platform::Component)
public:
    static constexpr const char* kPoolName = "dropper";
    static constexpr const char* kSender = "[Dropper]";

    // Seconds to the next unit.
    float Delay = 0.0f;
    bool IsFollow() const { return static_cast<bool>(_follow); }
    // What the loot came from, named in reports (the dropper itself when unset).
    platform::Ref<platform::GameObject> Source;

    // The dropper's inventory becomes a copy of aInventory (entries with chance and group, the interval).
    Dropper* CopyFrom(const Inventory& aInventory);
    // One entry per loot group, for Alpha, Beta and Gamma in turn.
    Dropper* SelectThings();
    // Drops at a moving transform's position instead of the dropper's own.
    Dropper* FollowTo(platform::Transform* aTarget);
    Dropper* Unfollow();
    // Where the next unit leaves from.
    platform::Vector3 DropPosition() const;

    // Throws one pick-up of aPreset at aPosition (jittered): from the pool named after its pick-up
    // template, kicked up and out in a random direction, spinning, ready for magnets, and registered.
    // Its entity, or null (logged) when the pool has none to give.
    static moxwork::core::MoxEntity* DropThing(ThingPreset* aPreset, const platform::Vector3& aPosition);
    // A preset of that kind drawn by rarity weight from the database, or null when it holds none.
    static ThingPreset* GetRandomThingOf(const ThingsDB& aDatabase, ThingKind aKind);

    Inventory* OwnInventory() const { return _inventory.Get(); }
    void Awake() override;

private:
    void SelectItemsFrom(ThingGroup aGroup);
    std::string SourceName() const;

    platform::Ref<Inventory> _inventory;
    platform::Ref<platform::Transform> _follow;
    std::vector<Inventory::ItemPtr> _selected;
};

struct DropperNode : moxwork::core::MoxNode {
    Dropper* dropper = nullptr;
    Inventory* inventory = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<DropperNode>& aSlots) {
        aSlots.Add(&DropperNode::dropper);
        aSlots.Add(&DropperNode::inventory);
    }
};

}  // namespace quarrow
