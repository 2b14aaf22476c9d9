/*
 * Applies the layer names from the data, compares them with the indices compiled into the code,
 * and then turns off the collisions that loot must not have.
 */
#include "game/shell/game_layers.h"

#include <string>

#include "framework/utils/a.h"
#include "platform/assets/layer_names.h"
#include "platform/assets/resources.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"

namespace quarrow {

bool GameLayers::Register() {
    // Must come before the loop, which compares against the names this call puts in place.
    platform::Resources::ApplyLayerNames();
    struct Expected {
        int index;
        const char* name;
    };
    static constexpr Expected kExpected[] = {
        {kGround, "Ground"},         {kWalls, "Walls"}, {kFurniture, "Furniture"}, {kBreakable, "Breakable"},
        {kCharacters, "Characters"}, {kGate, "Gate"},   {kPickups, "Pickups"}};
    bool matched = true;
    for (const Expected& e : kExpected) {
        if (platform::Layers::Name(e.index) == e.name) continue;
        matched = false;
        moxwork::utils::A::Error(
            "Layer " + std::to_string(e.index) + " is named \"" + platform::Layers::Name(e.index) + "\" by " +
                platform::LayerNames::kResourcePath + "; the game's code expects \"" + e.name + "\" there.",
            "[GameLayers]");
    }
    // Pickups is also paired with itself, so loot ignores loot. The calls use indices only, so
    // they run even after a name mismatch.
    for (int other : {kBreakable, kCharacters, kPickups})
        platform::Physics::IgnoreLayerCollision(kPickups, other, true);
    return matched;
}

}  // namespace quarrow
