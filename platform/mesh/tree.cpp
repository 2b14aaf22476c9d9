/*
 * The presets fill in a TreeShape, and MakeTree turns a TreeShape into one mesh, trunk first and
 * then the canopy in list order. A preset sets only what differs from the TreeShape defaults, so a
 * change to a default trunk field reaches the presets that leave it alone.
 */
#include "platform/mesh/tree.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/mesh/cone.h"
#include "platform/mesh/cylinder.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_merge.h"
#include "platform/mesh/mesh_transform.h"
#include "platform/mesh/rock.h"
#include "platform/mesh/seeded_random.h"

namespace platform::mesh {

namespace {
constexpr Color kLeaf1 = HexColor(0x5FAF4A);
constexpr Color kLeaf2 = HexColor(0x6DBE54);
constexpr Color kLeaf3 = HexColor(0x7FCB5E);
}  // namespace

TreeShape BroadleafTree(uint32_t aSeed) {
    TreeShape tree;
    tree.seed = aSeed;
    // The spheres overlap so that no gap shows: before jitter LeafLow spans heights 0.80 to 2.70
    // and LeafMid 1.68 to 3.12. The default trunk ends at 1.5, inside LeafLow. The zero is the
    // height, which blobs ignore.
    tree.canopy = {
        {"LeafLow", CanopyKind::Blob, {0.0f, 1.75f, 0.0f}, 0.95f, 0.0f, kLeaf1},
        {"LeafMid", CanopyKind::Blob, {0.12f, 2.4f, -0.08f}, 0.72f, 0.0f, kLeaf2},
        {"LeafTop", CanopyKind::Blob, {-0.08f, 2.92f, 0.06f}, 0.48f, 0.0f, kLeaf3},
    };
    return tree;
}

TreeShape PineTree(uint32_t aSeed) {
    TreeShape tree;
    tree.seed = aSeed;
    tree.trunkRadius = 0.14f;
    tree.trunkHeight = 1.1f;
    // Each cone starts below the tip of the one under it: LeafLow runs from 0.8 to 2.0, and
    // LeafMid starts at 1.45.
    tree.canopy = {
        {"LeafLow", CanopyKind::Cone, {0.0f, 0.8f, 0.0f}, 0.95f, 1.2f, kLeaf1},
        {"LeafMid", CanopyKind::Cone, {0.0f, 1.45f, 0.0f}, 0.75f, 1.05f, kLeaf2},
        {"LeafTop", CanopyKind::Cone, {0.0f, 2.05f, 0.0f}, 0.5f, 0.9f, kLeaf3},
    };
    return tree;
}

TreeShape RoundTree(uint32_t aSeed) {
    TreeShape tree;
    tree.seed = aSeed;
    tree.trunkHeight = 1.3f;
    tree.canopy = {{"Crown", CanopyKind::Blob, {0.0f, 2.0f, 0.0f}, 1.05f, 0.0f, kLeaf2}};
    return tree;
}

Mesh MakeTree(const TreeShape& aShape) {
    Mesh tree;
    CylinderShape trunk;
    trunk.radius = aShape.trunkRadius;
    trunk.height = aShape.trunkHeight;
    trunk.sides = aShape.trunkSides;
    trunk.color = aShape.trunkColor;
    Append(tree, MakeCylinder(trunk), aShape.trunkName);
    for (size_t k = 0; k < aShape.canopy.size(); ++k) {
        const CanopyPiece& piece = aShape.canopy[k];
        Mesh part;
        if (piece.kind == CanopyKind::Cone) {
            ConeShape cone;
            cone.radius = piece.radius;
            cone.height = piece.height;
            cone.color = piece.color;
            part = MakeCone(cone);
        } else {
            BlobShape blob;
            blob.radius = piece.radius;
            // The index counts cones too, so inserting or reordering pieces changes the shape of
            // the blobs that shift.
            blob.seed = SeededRandom::Mix(aShape.seed, static_cast<uint32_t>(k));
            blob.color = piece.color;
            part = MakeBlob(blob);
        }
        // Moved before the append, since afterwards the transform would shift the trunk as well.
        ApplyTransform(part, glm::translate(Matrix4x4(1.0f), piece.position));
        Append(tree, part, piece.name);
    }
    return tree;
}

}  // namespace platform::mesh
