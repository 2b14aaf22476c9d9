#include "game/shell/game_layers.h"

#include "platform/core/layers.h"
#include "platform/physics/physics.h"

namespace quarrow {

void GameLayers::Register() {
    platform::Layers::SetName(kGround, "Ground");
    platform::Layers::SetName(kWalls, "Walls");
    platform::Layers::SetName(kFurniture, "Furniture");
    platform::Layers::SetName(kBreakable, "Breakable");
    platform::Layers::SetName(kCharacters, "Characters");
    platform::Layers::SetName(kGate, "Gate");
    platform::Layers::SetName(kPickups, "Pickups");
    for (int other : {kBreakable, kCharacters, kPickups})
        platform::Physics::IgnoreLayerCollision(kPickups, other, true);
}

}  // namespace quarrow
