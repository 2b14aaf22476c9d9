/*
 * Moves units of a named thing into or out of the hero's inventory on request from the debug
 * console. Both actions first run Resolve, which finds the inventory and the preset or logs why it
 * can't. They then count the units that really moved, log that figure and return it. The thing and
 * count fields are read when an action runs, so they must be set beforehand.
 */
#include "game/items/cheat_command.h"

#include "framework/utils/a.h"
#include "game/items/inventory.h"
#include "game/items/things_db.h"
#include "platform/assets/resources.h"
#include "platform/core/world.h"

namespace quarrow {

using moxwork::utils::A;

CheatCommand::CheatCommand()
    : platform::ConsoleCommand("cheat", "Gives things to the hero or takes them away: set thing and count.") {
    AddAction("Give", [this] { Give(); });
    AddAction("Take", [this] { Take(); });
}

bool CheatCommand::Resolve(Inventory*& aInventory, ThingPreset*& aPreset) const {
    platform::GameObject* hero = platform::World::Current().FindWithTag("Player");
    aInventory = hero ? hero->GetComponentInParent<Inventory>() : nullptr;
    if (!aInventory) {
        A::Warning("There is no hero with an inventory to cheat for.", kSender);
        return false;
    }
    const ThingsDB* db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
    aPreset = db ? db->Get(thing) : nullptr;
    if (!aPreset) {
        std::string names;
        if (db) {
            // Null slots are skipped, and the separator goes in only once names holds text, so two
            // presets read as "wood, stone".
            for (const auto& p : db->things) {
                if (!p) continue;
                names += names.empty() ? "" : ", ";
                names += p->name();
            }
        }
        A::Warning("No thing preset is named `" + thing + "`; set cheat.thing to one of: " + names + ".",
                   kSender);
        return false;
    }
    return true;
}

int CheatCommand::Give() {
    Inventory* inventory = nullptr;
    ThingPreset* preset = nullptr;
    if (!Resolve(inventory, preset)) return 0;
    int given = 0;
    for (int i = 0; i < count; ++i) {
        // The quantity is copied out before Give, since before may point at the very entry that
        // Give changes. With count 5 and room for 2, the third pass sees no rise and ends the
        // loop, so 2 is returned.
        const Inventory::Item* before = inventory->GetByPreset(preset);
        const int had = before ? before->quantity : 0;
        inventory->Give(preset, 1);
        const Inventory::Item* after = inventory->GetByPreset(preset);
        if (!after || after->quantity <= had) break;  // the inventory takes no more
        ++given;
    }
    A::Log("Gave " + std::to_string(given) + " `" + preset->name() + "` to `" +
               inventory->gameObject()->name() + "`.",
           kSender);
    return given;
}

int CheatCommand::Take() {
    Inventory* inventory = nullptr;
    ThingPreset* preset = nullptr;
    if (!Resolve(inventory, preset)) return 0;
    int taken = 0;
    // count is tested first, so 0 or less takes nothing.
    for (int i = 0; i < count && inventory->Take(preset, 1); ++i)
        ++taken;
    A::Log("Took " + std::to_string(taken) + " `" + preset->name() + "` from `" +
               inventory->gameObject()->name() + "`.",
           kSender);
    return taken;
}

}  // namespace quarrow
