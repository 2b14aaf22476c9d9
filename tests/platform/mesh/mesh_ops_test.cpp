// Merging, transforming, recolouring and re-normalling meshes.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/mesh/box.h"
#include "platform/mesh/cylinder.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_color.h"
#include "platform/mesh/mesh_merge.h"
#include "platform/mesh/mesh_normals.h"
#include "platform/mesh/mesh_transform.h"
#include "platform/mesh/shape.h"
#include "platform/mesh/uv_sphere.h"
#include "tests/platform/mesh/mesh_checks.h"

namespace {

using namespace platform;
using namespace platform::mesh;
using quarrow::test::ExpectFacesOutward;
using quarrow::test::ExpectNormalsAgreeWithWinding;
using quarrow::test::OpenOrInconsistentEdges;

// Runs one mesh operation at a time on small generated shapes and compares the outcome with the
// untouched source or with values worked out by hand. Most operations change the mesh they are
// given, so a test that needs the earlier state copies it first. Merge and Transformed hand back a
// new mesh instead. Closedness, winding and outward facing are separate checks, because a surface
// turned completely inside out still pairs its edges. ExpectNear measures the length of the
// difference vector, so its tolerance limits the distance between two points and not each
// component.
void ExpectNear(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-5f) {
    EXPECT_NEAR(glm::length(aActual - aExpected), 0.0f, aTolerance)
        << aActual.x << "," << aActual.y << "," << aActual.z;
}

class MergeTest : public ::testing::Test {
protected:
    Mesh _red = MakeBox({{1, 1, 1}, Color(1, 0, 0)});
    Mesh _blue =
        Transformed(MakeBox({{1, 1, 1}, Color(0, 0, 1)}), glm::translate(Matrix4x4(1.0f), {3, 0, 0}));
};

TEST_F(MergeTest, ConcatenatesWithShiftedIndices) {
    Mesh both = Merge(std::vector<Mesh>{_red, _blue});
    // Each box has 24 vertices, four for each of its six sides, and 12 triangles. Merging welds
    // nothing, so both counts simply double.
    ASSERT_EQ(both.VertexCount(), 48u);
    ASSERT_EQ(both.TriangleCount(), 24u);
    // Every triangle of the merge is the same triangle as in its source.
    for (size_t t = 0; t < 12; ++t) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(both.TriangleCorner(t, c), _red.TriangleCorner(t, c));
            // Blue's triangles follow red's 12, and their indices must be raised by red's 24
            // vertices. Unshifted, they would still be valid indices but would pick red's corners.
            EXPECT_EQ(both.TriangleCorner(t + 12, c), _blue.TriangleCorner(t, c));
        }
        EXPECT_EQ(both.colors()[both.indices()[(t + 12) * 3]], Color(0, 0, 1));
    }
    // The merged bounds run from red's low corner to blue's high one, whose x is 3 + 0.5.
    ExpectNear(both.bounds().min, {-0.5f, -0.5f, -0.5f});
    ExpectNear(both.bounds().max, {3.5f, 0.5f, 0.5f});
    EXPECT_EQ(OpenOrInconsistentEdges(both), 0);
}

TEST_F(MergeTest, AppendNamesRangesAndKeepsTheSourcesOwn) {
    Mesh model;
    Append(model, _red, "Body");
    Mesh tree = MakeTree(BroadleafTree());
    Append(model, tree, "Tree");
    Append(model, _blue);
    // The count is Body, then the tree's own parts, then Tree. The last append has no name and so
    // adds triangles but no range.
    ASSERT_EQ(model.subMeshes().size(), 1u + tree.subMeshes().size() + 1u);
    EXPECT_EQ(model.subMeshes()[0], (SubMesh{"Body", 0, 36}));
    // The tree's own parts come along shifted past the box, then the range naming all of it.
    EXPECT_EQ(model.subMeshes()[1].name, "Trunk");
    EXPECT_EQ(model.subMeshes()[1].firstIndex, 36u);
    const SubMesh* whole = model.FindSubMesh("Tree");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->firstIndex, 36u);
    // This range overlaps the ranges of the tree's parts, so adding up all sub-mesh counts of such
    // a model gives more than its index count.
    EXPECT_EQ(whole->indexCount, tree.IndexCount());
    EXPECT_EQ(model.IndexCount(), 36u + tree.IndexCount() + 36u);
    EXPECT_EQ(model.bounds(), Bounds::Of(model.positions()));
}

// An empty list is valid input and gives a mesh whose bounds equal default-constructed ones.
TEST_F(MergeTest, MergingNothingIsEmpty) {
    Mesh none = Merge({});
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.bounds(), Bounds{});
}

TEST(Transform, PlacementIsScaleThenRotationThenPosition) {
    Placement placement{{1, 2, 3}, {0, 90, 0}, {2, 1, 1}};
    Mesh box = MakeBox({{1, 1, 1}});
    Mesh moved = box;
    ApplyTransform(moved, placement);
    for (size_t v = 0; v < box.VertexCount(); ++v) {
        // The uneven scale makes the order visible. Corner (0.5, 0.5, 0.5) scales to (1, 0.5,
        // 0.5), turns to (0.5, 0.5, -1) and moves to (1.5, 2.5, 2). Rotating before scaling would
        // end at (2, 2.5, 2.5).
        Vector3 expected =
            placement.position + EulerToRotation(placement.rotation) * (placement.scale * box.positions()[v]);
        ExpectNear(moved.positions()[v], expected);
    }
}

TEST(Transform, YawTurnsForwardToRight) {
    // +90 yaw turns forward (+z) to the right (+x), so the box's front face ends up facing +x.
    Mesh box = MakeBox({{1, 1, 1}});
    ApplyTransform(box, Placement{{0, 0, 0}, {0, 90, 0}});
    int facingRight = 0;
    for (size_t t = 0; t < box.TriangleCount(); ++t) {
        // The limit just below 1 absorbs rounding from the rotation. One side of the box is two
        // triangles.
        if (glm::dot(box.FaceNormal(t), Vector3(1, 0, 0)) > 0.999f) ++facingRight;
    }
    EXPECT_EQ(facingRight, 2);
    ExpectNormalsAgreeWithWinding(box, "turned box");
}

// A negative scale on one axis reverses the winding, so the transform has to swap the corner order
// back. Edge pairing and agreement with the normals would both still pass if everything pointed
// inward, which is why the outward check is needed too. Its reference point lies on the y axis,
// where mirroring x leaves it in place.
TEST(Transform, MirroringKeepsTrianglesFacingOut) {
    Mesh capsule = MakeShape(CapsuleShape{0.2f, 1.0f, 10, 3, Color::White(), Shading::Smooth});
    ApplyTransform(capsule, Placement{{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}});
    EXPECT_EQ(OpenOrInconsistentEdges(capsule), 0);
    ExpectNormalsAgreeWithWinding(capsule, "mirrored capsule");
    ExpectFacesOutward(
        capsule, [](const Vector3&) { return Vector3(0, -0.5f, 0); }, "mirrored capsule");
}

TEST(Transform, StretchedSphereNormalsFollowTheEllipsoid) {
    // A mash heap: the sphere squashed to (1, 0.55, 1). Its normals are (x/a², y/b², z/c²) normalised.
    const Vector3 scale(1.0f, 0.55f, 1.0f);
    Mesh heap = MakeSphere({1.0f, 12, 8, Color::White(), Shading::Smooth});
    ApplyTransform(heap, Placement{{0, 0, 0}, {0, 0, 0}, scale});
    for (size_t v = 0; v < heap.VertexCount(); ++v) {
        Vector3 p = heap.positions()[v];
        // Normals need the inverse scale. Sphere point (0.6, 0.8, 0) moves to (0.6, 0.44, 0), and
        // dividing by the squared scale gives (0.6, 1.455, 0), or about (0.38, 0.92, 0)
        // normalised. Scaling the normal like a position would tilt it to about (0.81, 0.59, 0).
        Vector3 expected = glm::normalize(p / (scale * scale));
        ExpectNear(heap.normals()[v], expected, 1e-4f);
    }
    ExpectNear(heap.bounds().max, {1.0f, 0.55f, 1.0f});
}

// A scale of zero on x has no inverse, so no new normals can be derived. The positions are still
// flattened, the old normals stay bit for bit and one warning is logged.
TEST(Transform, ZeroScaleLeavesNormalsAndWarns) {
    Mesh box = MakeBox({{1, 1, 1}});
    std::vector<Vector3> before(box.normals().begin(), box.normals().end());
    // The log counts outlive a single call, so they are cleared right before the one being
    // measured.
    platform::log::ResetCounts();
    ApplyTransform(box, Placement{{0, 0, 0}, {0, 0, 0}, {0, 1, 1}});
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), box.normals().begin()));
    EXPECT_EQ(box.bounds().Size().x, 0.0f);
}

TEST(Transform, FlipFacesTurnsTheSurfaceInsideOut) {
    Mesh sphere = MakeSphere({1.0f});
    FlipFaces(sphere);
    ExpectNormalsAgreeWithWinding(sphere, "flipped");
    for (size_t t = 0; t < sphere.TriangleCount(); ++t) {
        // The sphere is centred on the origin, so a triangle's centroid doubles as its outward
        // direction. The check above shows that the vertex normals turned along with the winding.
        EXPECT_LT(glm::dot(sphere.FaceNormal(t), quarrow::test::Centroid(sphere, t)), 0.0f);
    }
}

TEST(Color, RecolourWholeFacingAndNamed) {
    const Color bark(0.5f, 0.3f, 0.1f), grain(0.9f, 0.7f, 0.4f), moss(0, 1, 0);
    Mesh stump = MakeCylinder({0.2f, 0.18f, 0, bark});
    RecolorFacing(stump, {0, 1, 0}, 0.99f, grain);
    int top = 0;
    for (size_t t = 0; t < stump.TriangleCount(); ++t) {
        bool up = stump.FaceNormal(t).y > 0.99f;
        top += up ? 1 : 0;
        // Colours belong to vertices, so the cap can change alone only while it shares no vertices
        // with the side wall. Reading one corner of each triangle shows both the new cap colour
        // and the untouched rest.
        EXPECT_EQ(stump.colors()[stump.indices()[t * 3 + 1]], up ? grain : bark);
    }
    EXPECT_EQ(top, 12);

    Mesh tree = MakeTree(BroadleafTree());
    EXPECT_TRUE(RecolorSubMesh(tree, "LeafTop", moss));
    // An unknown name reports false. The loop below then shows that moss appears inside LeafTop's
    // index range and nowhere else.
    EXPECT_FALSE(RecolorSubMesh(tree, "Branch", moss));
    const SubMesh* topLeaves = tree.FindSubMesh("LeafTop");
    for (size_t i = 0; i < tree.IndexCount(); ++i) {
        bool inTop = i >= topLeaves->firstIndex && i < topLeaves->firstIndex + topLeaves->indexCount;
        EXPECT_EQ(tree.colors()[tree.indices()[i]] == moss, inTop) << i;
    }

    // Recolouring everything first gives Tint a known input. It multiplies channel by channel,
    // alpha included: 0.5 × 0.5 = 0.25 for red and 1 × 0.5 = 0.5 for alpha.
    Recolor(tree, bark);
    Tint(tree, Color(0.5f, 1, 1, 0.5f));
    for (const Color& c : tree.colors())
        EXPECT_EQ(c, Color(0.25f, 0.3f, 0.1f, 0.5f));

    Mesh box = MakeBox({});
    const uint32_t chosen[] = {0, 11, 99};  // 99 is past the end and ignored
    RecolorTriangles(box, chosen, moss);
    int green = 0;
    for (const Color& c : box.colors())
        green += c == moss ? 1 : 0;
    // Two triangles of the same side share two of its four vertices and would give 4 here.
    EXPECT_EQ(green, 6);  // triangles 0 and 11 lie on different faces, which share no vertices
}

TEST(Normals, FlatShadingSplitsEveryTriangle) {
    Mesh sphere = MakeSphere({1.0f, 12, 8, Color::White(), Shading::Smooth});
    Mesh faceted = sphere;
    ApplyFlatShading(faceted);
    // Each triangle gets three vertices of its own, because a shared vertex could not hold the
    // different normals of its faces.
    EXPECT_EQ(faceted.VertexCount(), faceted.IndexCount());
    EXPECT_EQ(faceted.TriangleCount(), sphere.TriangleCount());
    for (size_t t = 0; t < faceted.TriangleCount(); ++t) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(faceted.TriangleCorner(t, c), sphere.TriangleCorner(t, c));
            EXPECT_EQ(faceted.normals()[faceted.indices()[t * 3 + static_cast<size_t>(c)]],
                      faceted.FaceNormal(t));
        }
    }
    EXPECT_EQ(faceted.bounds(), sphere.bounds());
}

TEST(Normals, SmoothNormalsApproachTheSurfaceNormal) {
    Mesh sphere = MakeSphere({1.0f, 24, 16, Color::White(), Shading::Smooth});
    for (Vector3& n : sphere.normals())
        n = Vector3(0, 0, 1);  // spoil them
    // The constant normals written above make sure that leftovers from the generator cannot pass
    // the checks below.
    ComputeSmoothNormals(sphere);
    // Seam and pole vertices are split for UVs, so only the rest see all their neighbours.
    int close = 0;
    for (size_t v = 0; v < sphere.VertexCount(); ++v) {
        Vector3 p = sphere.positions()[v];
        EXPECT_NEAR(glm::length(sphere.normals()[v]), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(sphere.normals()[v], p), 0.5f);
        // On a unit sphere the position is also the exact normal, so the dot product is the cosine
        // of the error. 0.995 allows about 6 degrees, while the 0.5 asked of every vertex allows
        // 60.
        close += glm::dot(sphere.normals()[v], p) > 0.995f ? 1 : 0;
    }
    EXPECT_GT(close, static_cast<int>(sphere.VertexCount()) * 3 / 4);
}

}  // namespace
