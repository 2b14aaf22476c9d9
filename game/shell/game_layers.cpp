#include "game/shell/game_layers.h"

#include "platform/core/layers.h"

namespace quarrow {

void GameLayers::Register() {
    platform::Layers::SetName(kBreakable, "Breakable");
    platform::Layers::SetName(kCharacters, "Characters");
    platform::Layers::SetName(kGate, "Gate");
}

}  // namespace quarrow
