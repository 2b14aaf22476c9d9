#pragma once
// CheatCommand: the debug console's "cheat" command, handing things to the hero or taking them away.
//
//   set cheat.thing "wood"    the thing preset's asset name
//   set cheat.count 5         how many units (default 1)
//   cheat.Give                gives them one at a time to the hero's inventory
//   cheat.Take                takes them one at a time (as many as the hero holds)
//
// Every unit goes through the inventory's own Give and Take, so its events fire and the backpack shows
// the change as it would for things from a pad.

#include <string>

#include "platform/console/console_command.h"
#include "platform/core/fields.h"

namespace quarrow {

class Inventory;
class ThingPreset;

class CheatCommand : public platform::ConsoleCommand {
    QUARROW_TYPE(CheatCommand, platform::ConsoleCommand)
public:
    static constexpr const char* kSender = "[Cheat]";

    CheatCommand();

    std::string thing;
    int count = 1;
    static void DeclareFields(platform::Fields<CheatCommand>& f) {
        f.Add("thing", &CheatCommand::thing);
        f.Add("count", &CheatCommand::count);
    }

    // Each returns the units moved (0 with the reason logged when there is no hero or no such thing).
    int Give();
    int Take();

private:
    // The hero's inventory and the named preset; false (logged) when either is missing.
    bool Resolve(Inventory*& aInventory, ThingPreset*& aPreset) const;
};

}  // namespace quarrow
