#pragma once
// The game's named physics and render layers, on top of the built-in ones: floors (Ground), walls and
// fences (Walls), furniture, what melee rays look for (Breakable), the characters, the gates that block
// the way (Gate) and the loot lying about (Pickups). The names are data ("Data/layers", applied by
// Resources before anything is read from the asset folder); these are the indices code uses, checked
// against the data.
//
// Loot does not collide with what it bursts out of, with the characters that walk through it (magnets
// pull it in) or with other loot: it lands on the floor and stays where it fell.

namespace quarrow {

struct GameLayers {
    static constexpr int kGround = 8;
    static constexpr int kWalls = 9;
    static constexpr int kFurniture = 10;
    static constexpr int kBreakable = 11;
    static constexpr int kCharacters = 12;
    static constexpr int kGate = 13;
    static constexpr int kPickups = 14;

    // Applies the asset folder's layer names, reports any index above that the data names otherwise,
    // and sets which layers ignore each other (idempotent). False when a name did not match.
    static bool Register();
};

}  // namespace quarrow
