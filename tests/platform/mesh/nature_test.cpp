// Rocks, leaf blobs and trees: seeded, closed, within their jitter and the art notes' triangle budgets.

#include <gtest/gtest.h>

#include <set>

#include "platform/mesh/mesh.h"
#include "platform/mesh/rock.h"
#include "platform/mesh/shape.h"
#include "platform/mesh/tree.h"
#include "tests/platform/mesh/mesh_checks.h"

namespace {

using namespace platform;
using namespace platform::mesh;
using quarrow::test::ExpectFacesOutward;
using quarrow::test::ExpectNormalsAgreeWithWinding;
using quarrow::test::ExpectUnitNormals;
using quarrow::test::OpenOrInconsistentEdges;

// Generates rocks, blobs and trees from seeds and checks that they are closed, wound outwards,
// repeatable and within their size and triangle limits. Exact comparison of whole meshes shows
// that a seed fixes the result, and limits derived from the jitter hold for whichever seed is
// used. The outward checks need a point inside the piece: Origin serves the rocks, which are built
// around zero, and the tree test works out one for each part. Models assembled from several parts
// are then held to a triangle budget.
Vector3 Origin(const Vector3&) {
    return Vector3(0.0f);
}

TEST(Rock, IsAClosedFacetedIcosphereWithinItsJitter) {
    const Vector3 size(1.1f, 0.7f, 0.95f);
    for (uint32_t seed : {1u, 2u, 77u, 123456u}) {
        RockShape shape;
        shape.size = size;
        shape.seed = seed;
        Mesh rock = MakeRock(shape);
        // An icosahedron's 20 faces split once into four give 80. Faceted shading gives each one
        // its own three vertices, hence 240.
        EXPECT_EQ(rock.TriangleCount(), 80u);
        EXPECT_EQ(rock.VertexCount(), 240u);
        // Although no vertices are shared, copies of one corner must receive the same jitter.
        // Otherwise the welded positions would differ and the surface would show cracks.
        EXPECT_EQ(OpenOrInconsistentEdges(rock), 0) << "seed " << seed;
        ExpectNormalsAgreeWithWinding(rock, "rock");
        ExpectUnitNormals(rock, "rock");
        ExpectFacesOutward(rock, Origin, "rock");
        // The icosphere reaches ±1 on every axis, so each side of the box lies between the two jitter
        // extremes.
        for (int i = 0; i < 3; ++i) {
            // For the x size of 1.1 the half size is 0.55, so with a jitter of 0.12 the side lies
            // between 0.484 and 0.616. The small extra margin covers rounding.
            EXPECT_LE(rock.bounds().max[i], size[i] * 0.5f * 1.12f + 1e-5f);
            EXPECT_GE(rock.bounds().max[i], size[i] * 0.5f * 0.88f - 1e-5f);
            EXPECT_GE(rock.bounds().min[i], -size[i] * 0.5f * 1.12f - 1e-5f);
            EXPECT_LE(rock.bounds().min[i], -size[i] * 0.5f * 0.88f + 1e-5f);
        }
    }
}

TEST(Rock, SeedDecidesTheShape) {
    RockShape a, b;
    b.seed = 2;
    EXPECT_TRUE(MakeRock(a) == MakeRock(a));
    EXPECT_FALSE(MakeRock(a) == MakeRock(b));
    RockShape still;
    // Without jitter the default rock is a plain sphere of diameter 1, so each vertex lies 0.5
    // from the centre.
    still.jitter = 0.0f;
    Mesh plain = MakeRock(still);
    for (const Vector3& p : plain.positions())
        EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
}

// The accent facets must be distinct: picking the same facet twice would leave one accent instead
// of two. Twenty seeds make such a repeat likely to show.
TEST(Rock, AccentFacetsAreExactlyThatMany) {
    RockShape stone;
    stone.size = {0.30f, 0.18f, 0.24f};
    stone.accentFacets = 2;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        stone.seed = seed;
        Mesh mesh = MakeRock(stone);
        int accents = 0;
        for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
            Color c0 = mesh.colors()[mesh.indices()[t * 3]];
            // Faceted: a triangle's corners always share its colour.
            EXPECT_EQ(c0, mesh.colors()[mesh.indices()[t * 3 + 1]]);
            EXPECT_EQ(c0, mesh.colors()[mesh.indices()[t * 3 + 2]]);
            // This count works only while the accent colour differs from the rock's own colour.
            if (c0 == stone.accentColor) ++accents;
        }
        EXPECT_EQ(accents, 2) << "seed " << seed;
    }
}

TEST(Rock, SmoothRockSharesItsCorners) {
    RockShape shape;
    shape.shading = Shading::Smooth;
    Mesh rock = MakeRock(shape);
    // A closed surface of 80 triangles has 120 edges and therefore 42 corners: the icosahedron's
    // 12 plus one for each of its 30 edges.
    EXPECT_EQ(rock.VertexCount(), 42u);
    EXPECT_EQ(OpenOrInconsistentEdges(rock), 0);
    ExpectNormalsAgreeWithWinding(rock, "smooth rock");
}

TEST(Blob, IsARoundRockOfItsRadius) {
    BlobShape shape;
    shape.radius = 0.95f;
    shape.seed = 5;
    Mesh blob = MakeBlob(shape);
    EXPECT_EQ(blob.TriangleCount(), 80u);
    for (const Vector3& p : blob.positions()) {
        // The blob's jitter is 0.10, so the distances lie between 0.855 and 1.045.
        EXPECT_LE(glm::length(p), 0.95f * 1.10f + 1e-5f);
        EXPECT_GE(glm::length(p), 0.95f * 0.90f - 1e-5f);
    }
    RockShape same;
    // A rock's size is its full width, so radius 0.95 becomes 1.9. With the same jitter, seed and
    // colour the two meshes must match exactly, which ties the blob to the rock's other defaults.
    same.size = Vector3(1.9f);
    same.jitter = 0.10f;
    same.seed = 5;
    same.color = shape.color;
    EXPECT_TRUE(MakeRock(same) == blob);
}

// Runs the same test on three kinds of tree, chosen by name, all with seed 3.
class TreeVariants : public ::testing::TestWithParam<const char*> {
protected:
    TreeShape Shape() const {
        std::string name = GetParam();
        if (name == "pine") return PineTree(3);
        if (name == "round") return RoundTree(3);
        // Any name not matched above ends up here, so a misspelt parameter would quietly test the
        // broadleaf tree again.
        return BroadleafTree(3);
    }
};

TEST_P(TreeVariants, EveryPieceIsANamedClosedOutwardPart) {
    TreeShape shape = Shape();
    Mesh tree = MakeTree(shape);
    // The trunk comes first and the canopy pieces follow in their given order, so part k belongs
    // to canopy[k - 1].
    ASSERT_EQ(tree.subMeshes().size(), shape.canopy.size() + 1);
    EXPECT_EQ(tree.subMeshes()[0].name, "Trunk");
    size_t covered = 0;
    for (size_t k = 0; k < tree.subMeshes().size(); ++k) {
        const SubMesh& part = tree.subMeshes()[k];
        // The running total is where the next part has to start, so the ranges follow each other
        // without gaps or overlaps. The sum is compared with the whole index count after the loop.
        EXPECT_EQ(part.firstIndex, covered) << part.name;
        covered += part.indexCount;
        // The point must lie behind every face of its piece: half way up the trunk, a quarter of
        // the height above a cone's position, or at a blob's own position.
        Vector3 centre =
            k == 0 ? Vector3(0, shape.trunkHeight * 0.5f, 0)
            : shape.canopy[k - 1].kind == CanopyKind::Cone
                ? shape.canopy[k - 1].position + Vector3(0, shape.canopy[k - 1].height * 0.25f, 0)
                : shape.canopy[k - 1].position;
        // The triangle range keeps the check to this piece. Faces of the other pieces would be
        // measured against the wrong centre.
        ExpectFacesOutward(
            tree, [centre](const Vector3&) { return centre; }, part.name, part.FirstTriangle(),
            part.TriangleCount());
        if (k > 0) {
            EXPECT_EQ(part.name, shape.canopy[k - 1].name);
            EXPECT_EQ(tree.colors()[tree.indices()[part.firstIndex]], shape.canopy[k - 1].color);
        }
    }
    EXPECT_EQ(covered, tree.IndexCount());
    // The pieces overlap but each is closed, so the whole still pairs every edge.
    EXPECT_EQ(OpenOrInconsistentEdges(tree), 0);
    ExpectNormalsAgreeWithWinding(tree, GetParam());
    EXPECT_NEAR(tree.bounds().min.y, 0.0f, 1e-6f);
    EXPECT_TRUE(MakeTree(shape) == tree);
}

// Pine and round are matched by name in Shape, while broadleaf is reached through its final
// return.
INSTANTIATE_TEST_SUITE_P(Trees, TreeVariants, ::testing::Values("broadleaf", "pine", "round"));

TEST(Tree, BroadleafFollowsTheArtNotes) {
    Mesh tree = MakeTree(BroadleafTree());
    const SubMesh* low = tree.FindSubMesh("LeafLow");
    const SubMesh* top = tree.FindSubMesh("LeafTop");
    // The parts are looked up by name and may be null, so this stops the test if a canopy piece is
    // missing.
    ASSERT_TRUE(low && top && tree.FindSubMesh("LeafMid"));
    EXPECT_EQ(tree.FindSubMesh("Trunk")->TriangleCount(), 32u);  // 8 sides
    // The top blob (radius 0.48 at y 2.92) makes the crown: 2.92 + 0.48 within its jitter.
    EXPECT_GT(tree.bounds().max.y, 2.92f + 0.48f * 0.9f);
    // With the 10 percent jitter the top lies between 2.92 + 0.432 = 3.352 and 2.92 + 0.528 =
    // 3.448.
    EXPECT_LT(tree.bounds().max.y, 2.92f + 0.48f * 1.1f);
    // Different seeds vary the blobs, not the trunk.
    Mesh other = MakeTree(BroadleafTree(9));
    EXPECT_FALSE(other == tree);
    // The trunk is the first part, so its indices start at 0 and need no offset. Positions are
    // read through the indices, which compares the triangles corner by corner.
    for (uint32_t i = 0; i < tree.FindSubMesh("Trunk")->indexCount; ++i) {
        EXPECT_EQ(tree.positions()[tree.indices()[i]], other.positions()[other.indices()[i]]);
    }
}

// The art notes' triangle budgets hold at the default tessellation.
TEST(Budgets, TreeRockAndCrateFit) {
    EXPECT_LE(MakeTree(BroadleafTree()).TriangleCount(), 350u);

    const Color stone = HexColor(0x9EA3A8), light = HexColor(0xAEB3B8), dark = HexColor(0x858B92);
    std::vector<ModelPart> rock = {
        {"Core", RockShape{{1.1f, 0.7f, 0.95f}, 0.12f, 1, 1, stone}, {{0, 0.3f, 0}}},
        {"ChunkA", RockShape{{0.62f, 0.45f, 0.55f}, 0.12f, 1, 2, light}, {{0.1f, 0.78f, -0.05f}}},
        {"ChunkB", RockShape{{0.55f, 0.5f, 0.5f}, 0.12f, 1, 3, dark}, {{0.55f, 0.28f, 0.3f}}},
        {"ChunkC", RockShape{{0.5f, 0.45f, 0.5f}, 0.12f, 1, 4, light}, {{-0.5f, 0.26f, -0.25f}}},
    };
    // Four rocks split once have 80 triangles each, so 320 in all. Splitting even one of them
    // further would break the budget.
    EXPECT_LE(MakeModel(rock).TriangleCount(), 330u);

    const Color woodLight = HexColor(0xC98B4A), woodDark = HexColor(0x8E5A2C);
    // The body reaches from 0 to 0.72, where the lid begins, and the lid ends at 0.82.
    std::vector<ModelPart> crate = {
        {"Body", RoundedBoxShape{{0.9f, 0.72f, 0.9f}, 0.03f, 1, woodLight}, {{0, 0.36f, 0}}},
        {"Lid", RoundedBoxShape{{0.96f, 0.1f, 0.96f}, 0.02f, 1, woodLight}, {{0, 0.77f, 0}}},
    };
    // The four corner posts stand on the ground and reach x and z of 0.47, a little past the
    // body's 0.45. Their empty names give them no sub-mesh.
    for (float x : {-0.42f, 0.42f}) {
        for (float z : {-0.42f, 0.42f})
            crate.push_back({"", BoxShape{{0.1f, 0.74f, 0.1f}, woodDark}, {{x, 0.37f, z}}});
    }
    // The slats are 0.02 thick and centred at 0.83, so they rest on the lid's top at 0.82.
    for (float z : {-0.3f, 0.3f})
        crate.push_back({"", BoxShape{{0.96f, 0.02f, 0.1f}, woodDark}, {{0, 0.83f, z}}});
    // The six plain boxes take 6 × 12 = 72 triangles, which leaves 148 for the two rounded ones.
    EXPECT_LE(MakeModel(crate).TriangleCount(), 220u);
}

}  // namespace
