#pragma once
// Low-poly trees: a trunk (an 8-sided cylinder on the pivot) and a canopy of leaf pieces, each piece a
// named sub-mesh so the game can hide them one by one as the tree is chopped.
//
// BroadleafTree() is the yard tree of the art notes (three stacked leaf blobs, Leaf 1 to 3 bottom to
// top); PineTree() and RoundTree() are variants for scenery. Every field is plain data, so trees can be
// authored and tuned without code.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/mesh/hex_color.h"

namespace platform::mesh {

class Mesh;

enum class CanopyKind : int {
    // A jittered icosphere of the piece's radius, centred on its position.
    Blob = 0,
    // A cone of the piece's radius and height with its base centred on its position.
    Cone = 1,
};

struct CanopyPiece {
    std::string name;
    CanopyKind kind = CanopyKind::Blob;
    Vector3 position{0.0f};
    float radius = 0.5f;
    float height = 1.0f;
    Color color = HexColor(0x6DBE54);
};

struct TreeShape {
    std::string trunkName = "Trunk";
    float trunkRadius = 0.17f;
    float trunkHeight = 1.5f;
    int trunkSides = 8;
    Color trunkColor = HexColor(0x8B5A2B);
    std::vector<CanopyPiece> canopy{};
    // Blob k uses a seed mixed from this one and k.
    uint32_t seed = 1;
};

TreeShape BroadleafTree(uint32_t aSeed = 1);
TreeShape PineTree(uint32_t aSeed = 1);
TreeShape RoundTree(uint32_t aSeed = 1);

// Faceted; sub-meshes: the trunk, then each canopy piece, under their names.
Mesh MakeTree(const TreeShape& aShape);

}  // namespace platform::mesh
