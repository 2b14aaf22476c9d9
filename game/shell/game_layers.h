#pragma once
// The game's named physics and render layers, on top of the built-in ones: what melee rays look for
// (Breakable), what characters stand on (Characters) and the gates that block the way (Gate). Named
// before any scene or prefab is read, since authored objects name their layers.

namespace quarrow {

struct GameLayers {
    static constexpr int kBreakable = 8;
    static constexpr int kCharacters = 9;
    static constexpr int kGate = 10;

    // Names the game's layers (idempotent).
    static void Register();
};

}  // namespace quarrow
