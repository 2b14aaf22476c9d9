// Every primitive: its counts and bounds, closed where it should be, wound outward, unit normals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/mesh/shape.h"
#include "tests/platform/mesh/mesh_checks.h"

namespace {

using namespace platform;
using namespace platform::mesh;
using quarrow::test::ExpectFacesOutward;
using quarrow::test::ExpectNormalsAgreeWithWinding;
using quarrow::test::ExpectUnitNormals;
using quarrow::test::OpenOrInconsistentEdges;

// Where the interior lies, seen from a point on the surface.
using Inside = std::function<Vector3(const Vector3&)>;
// The centre is captured by value because the returned function outlives this call. One fixed
// point suits the convex shapes, where a surface triangle faces out exactly when it faces away
// from a point inside.
Inside Around(Vector3 aCentre) {
    return [aCentre](const Vector3&) { return aCentre; };
}
// An open sheet has no interior, so each point gets its own reference one unit beneath it; the
// outward check then asks the plane or disc to face up.
Inside Below() {
    return [](const Vector3& aPoint) { return aPoint - Vector3(0, 1, 0); };
}
// The nearest point of the tube's centre circle.
Inside TorusCore(float aMajor) {
    // A single centre would fail for a torus, whose inner wall faces the axis. With aMajor 0.5,
    // both (0.6, 0, 0) and (0.4, 0, 0) map to (0.5, 0, 0), so the outer wall must face +X there
    // and the inner wall -X.
    return [aMajor](const Vector3& aPoint) {
        // Dropping y puts the point in the ring's plane before it is scaled to the ring radius. A
        // point on the y axis would leave no direction to normalise; the ring of 0.5 with a tube
        // of 0.1 stays well clear of it.
        Vector3 flat(aPoint.x, 0.0f, aPoint.z);
        return glm::normalize(flat) * aMajor;
    };
}

// The table fills these fields by position, so reordering them means changing the rows below as
// well.
struct ShapeCase {
    std::string name;
    Shape shape;
    // Counts stored vertices, not distinct points: the default sphere has three for each of its
    // 168 triangles, 504, while the smooth one shares them and needs 115.
    size_t vertices;
    size_t triangles;
    Vector3 min, max;
    // False demands at least one open or inconsistent edge, so it is a claim tested both ways and
    // not a way to skip the check.
    bool closed;
    Inside inside;  // null: not checked (double-sided surfaces)
};

// The counts follow from the parameters. The one-step rounded box has 6 faces of 2 triangles, 12
// edges of 2 and 8 corners of 1, which is 44. The smooth 12x8 sphere has 7 rings of 13 vertices,
// the first column repeated to close the seam, plus 12 at each pole, which is 115. With a radius
// past the thin side, the radius is limited to 0.1, half of 0.2, so the side faces and upright
// edges vanish and 92 triangles become 68.
std::vector<ShapeCase> Cases() {
    // Ten corners stand 36° apart starting on +X, so the largest z is at 72°: 0.1 * sin 72° =
    // 0.0951, short of the full radius that x does reach.
    const float r72 = 0.1f * std::sin(0.4f * std::numbers::pi_v<float>);          // a 10-gon's widest z
    // The tube has a corner at its top and bottom, as the ±0.1 in y shows, so its outermost
    // corners sit 30° above and below the ring's plane: 0.5 + 0.1 * 0.866 = 0.5866.
    const float tube = 0.5f + 0.1f * std::sin(std::numbers::pi_v<float> / 3.0f);  // a 6-sided tube's widest
    std::vector<ShapeCase> cases = {
        {"box", BoxShape{{1, 2, 3}}, 24, 12, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}, true, Around({0, 0, 0})},
        {"rounded box, one chamfer",
         RoundedBoxShape{{1, 0.5f, 2}, 0.1f, 1},
         132,
         44,
         {-0.5f, -0.25f, -1},
         {0.5f, 0.25f, 1},
         true,
         Around({0, 0, 0})},
        {"rounded box, smooth, 3 steps",
         RoundedBoxShape{{1, 0.5f, 2}, 0.1f, 3, Color::White(), Shading::Smooth},
         80,
         156,
         {-0.5f, -0.25f, -1},
         {0.5f, 0.25f, 1},
         true,
         Around({0, 0, 0})},
        {"rounded box, no radius",
         RoundedBoxShape{{1, 1, 1}, 0.0f, 2, Color::White(), Shading::Smooth},
         24,
         12,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true,
         Around({0, 0, 0})},
        {"rounded box, radius past the thin side",
         RoundedBoxShape{{1, 0.2f, 1}, 0.5f, 2},
         3 * 68,
         68,
         {-0.5f, -0.1f, -0.5f},
         {0.5f, 0.1f, 0.5f},
         true,
         Around({0, 0, 0})},
        {"sphere 12x8",
         SphereShape{0.5f},
         504,
         168,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true,
         Around({0, 0, 0})},
        {"sphere, smooth",
         SphereShape{0.5f, 12, 8, Color::White(), Shading::Smooth},
         115,
         168,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true,
         Around({0, 0, 0})},
        {"icosphere, smooth",
         IcoSphereShape{1.0f, 1, Color::White(), Shading::Smooth},
         42,
         80,
         {-1, -1, -1},
         {1, 1, 1},
         true,
         Around({0, 0, 0})},
        {"icosphere level 2",
         IcoSphereShape{1.0f, 2},
         960,
         320,
         {-1, -1, -1},
         {1, 1, 1},
         true,
         Around({0, 0, 0})},
        {"dome", DomeShape{0.5f}, 288, 96, {-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}, true, Around({0, 0.1f, 0})},
        {"dome, smooth",
         DomeShape{0.5f, 12, 4, true, Color::White(), Shading::Smooth},
         89,
         96,
         {-0.5f, 0, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true,
         Around({0, 0.1f, 0})},
        {"dome, open",
         DomeShape{0.5f, 12, 4, false},
         252,
         84,
         {-0.5f, 0, -0.5f},
         {0.5f, 0.5f, 0.5f},
         false,
         Around({0, 0, 0})},
        {"capsule 10x3",
         CapsuleShape{0.1f, 0.5f},
         360,
         120,
         {-0.1f, -0.5f, -r72},
         {0.1f, 0, r72},
         true,
         Around({0, -0.25f, 0})},
        {"capsule, smooth",
         CapsuleShape{0.1f, 0.5f, 10, 3, Color::White(), Shading::Smooth},
         86,
         120,
         {-0.1f, -0.5f, -r72},
         {0.1f, 0, r72},
         true,
         Around({0, -0.25f, 0})},
        {"capsule shorter than its ends",
         CapsuleShape{0.1f, 0.05f},
         300,
         100,
         {-0.1f, -0.2f, -r72},
         {0.1f, 0, r72},
         true,
         Around({0, -0.1f, 0})},
        {"cylinder, 12 sides",
         CylinderShape{0.5f, 1.0f},
         144,
         48,
         {-0.5f, 0, -0.5f},
         {0.5f, 1, 0.5f},
         true,
         Around({0, 0.5f, 0})},
        {"cylinder, thin: 8 sides",
         CylinderShape{0.025f, 0.9f},
         96,
         32,
         {-0.025f, 0, -0.025f},
         {0.025f, 0.9f, 0.025f},
         true,
         Around({0, 0.45f, 0})},
        {"cylinder, smooth",
         CylinderShape{0.5f, 1.0f, 12, Color::White(), {}, Shading::Smooth},
         76,
         48,
         {-0.5f, 0, -0.5f},
         {0.5f, 1, 0.5f},
         true,
         Around({0, 0.5f, 0})},
        {"cone",
         ConeShape{0.5f, 1.0f},
         72,
         24,
         {-0.5f, 0, -0.5f},
         {0.5f, 1, 0.5f},
         true,
         Around({0, 0.25f, 0})},
        {"cone, 4 sides (roof)",
         ConeShape{1.75f, 0.42f, 4},
         24,
         8,
         {-1.75f, 0, -1.75f},
         {1.75f, 0.42f, 1.75f},
         true,
         Around({0, 0.1f, 0})},
        {"cone, smooth",
         ConeShape{0.5f, 1.0f, 12, Color::White(), Shading::Smooth},
         50,
         24,
         {-0.5f, 0, -0.5f},
         {0.5f, 1, 0.5f},
         true,
         Around({0, 0.25f, 0})},
        {"plane 4x2", PlaneShape{{2, 3}, 4, 2}, 15, 16, {-1, 0, -1.5f}, {1, 0, 1.5f}, false, Below()},
        {"torus 12x6",
         TorusShape{0.5f, 0.1f},
         432,
         144,
         {-tube, -0.1f, -tube},
         {tube, 0.1f, tube},
         true,
         TorusCore(0.5f)},
        {"torus, smooth",
         TorusShape{0.5f, 0.1f, 12, 6, Color::White(), Shading::Smooth},
         91,
         144,
         {-tube, -0.1f, -tube},
         {tube, 0.1f, tube},
         true,
         TorusCore(0.5f)},
        {"disc", DiscShape{0.5f}, 49, 24, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false, Below()},
        {"ring", DiscShape{0.5f, 0.3f}, 50, 48, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false, Below()},
        // Both sides share every edge: a sheet, not a solid.
        {"ring, double-sided",
         DiscShape{0.5f, 0.3f, 24, true},
         100,
         96,
         {-0.5f, 0, -0.5f},
         {0.5f, 0, 0.5f},
         false,
         nullptr},
    };
    return cases;
}

// Holds no state; each test walks the whole table itself, so only the streamed c.name tells which
// shape failed. An EXPECT lets the later shapes run, while an ASSERT ends the whole loop.
class PrimitiveTable : public ::testing::Test {};

TEST_F(PrimitiveTable, CountsAndBounds) {
    for (const ShapeCase& c : Cases()) {
        Mesh mesh = MakeShape(c.shape);
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(mesh.bounds().min[i], c.min[i], 1e-5f) << c.name << " axis " << i;
            EXPECT_NEAR(mesh.bounds().max[i], c.max[i], 1e-5f) << c.name << " axis " << i;
        }
        // The loop above compares the stored box with the table; this one compares it with the
        // mesh's own vertices, which catches a box that was not grown to hold them.
        for (const Vector3& p : mesh.positions())
            ASSERT_TRUE(mesh.bounds().Contains(p)) << c.name;
    }
}

TEST_F(PrimitiveTable, ClosedShapesAreWatertight) {
    for (const ShapeCase& c : Cases()) {
        Mesh mesh = MakeShape(c.shape);
        if (c.closed) {
            // The box alone stores 24 vertices for 8 corners, so a count of zero needs edges to be
            // matched by position and not by index.
            EXPECT_EQ(OpenOrInconsistentEdges(mesh), 0) << c.name;
        } else {
            // A count above zero also shows that the edge counter can report something. The
            // double-sided ring belongs here because its inner edges are each shared by four
            // triangles instead of two.
            EXPECT_GT(OpenOrInconsistentEdges(mesh), 0) << c.name << " should have a rim";
        }
    }
}

TEST_F(PrimitiveTable, TrianglesFaceOutwardAndAgreeWithNormals) {
    for (const ShapeCase& c : Cases()) {
        Mesh mesh = MakeShape(c.shape);
        // This compares normals with the winding only, so a shape with both reversed would pass;
        // ExpectFacesOutward below ties the winding to the real outside.
        ExpectNormalsAgreeWithWinding(mesh, c.name);
        ExpectUnitNormals(mesh, c.name);
        // An empty std::function converts to false, and calling one throws. The double-sided ring
        // has no answer to give, as its two sides face opposite ways.
        if (c.inside) ExpectFacesOutward(mesh, c.inside, c.name);
    }
}

TEST_F(PrimitiveTable, EveryVertexIsUsed) {
    for (const ShapeCase& c : Cases()) {
        Mesh mesh = MakeShape(c.shape);
        // One flag per vertex, set through the index list. A vertex that no triangle uses would
        // still count in the total and could widen the bounds.
        std::vector<bool> used(mesh.VertexCount(), false);
        for (uint32_t i : mesh.indices())
            used[i] = true;
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << c.name;
    }
}

TEST_F(PrimitiveTable, SameParametersSameBytes) {
    // Two separate builds are compared, so a value left uninitialised or carried over from the
    // previous call can show up as a difference.
    for (const ShapeCase& c : Cases())
        EXPECT_TRUE(MakeShape(c.shape) == MakeShape(c.shape)) << c.name;
}

TEST(Primitives, UvsStayInTheUnitSquare) {
    for (const ShapeCase& c : Cases()) {
        Mesh mesh = MakeShape(c.shape);
        for (const Vector2& uv : mesh.uvs()) {
            // The margin is for rounding at the borders, where a computed coordinate may land just
            // outside 0 or 1.
            ASSERT_TRUE(uv.x >= -1e-5f && uv.x <= 1 + 1e-5f && uv.y >= -1e-5f && uv.y <= 1 + 1e-5f) << c.name;
        }
    }
}

TEST(Primitives, BoxFacesPointAlongTheAxes) {
    Mesh box = MakeBox({{2, 2, 2}});
    for (size_t t = 0; t < box.TriangleCount(); ++t) {
        Vector3 n = box.FaceNormal(t);
        // On the +X face the centroid is (1, ±1/3, ±1/3), so an outward normal gives a dot product
        // of 1 and an inward one -1.
        Vector3 c = quarrow::test::Centroid(box, t);
        // The centroid of a face triangle lies on the face plane at ±1 along the normal.
        EXPECT_NEAR(glm::dot(n, c), 1.0f, 1e-5f);
        // Compares each component with its nearest whole number. (0, 1, 0) leaves nothing, while a
        // tilted (0.8, 0.6, 0) rounds to (1, 1, 0) and leaves about 0.45.
        EXPECT_NEAR(glm::length(glm::abs(n) - Vector3(std::round(std::abs(n.x)), std::round(std::abs(n.y)),
                                                      std::round(std::abs(n.z)))),
                    0.0f, 1e-6f);
    }
}

TEST(Primitives, SmoothSphereNormalsPointFromTheCentre) {
    Mesh sphere = MakeSphere({2.0f, 12, 8, Color::White(), Shading::Smooth});
    for (size_t v = 0; v < sphere.VertexCount(); ++v) {
        Vector3 p = sphere.positions()[v];
        EXPECT_NEAR(glm::length(p), 2.0f, 1e-5f);
        // Dividing by the radius makes p a unit vector, so the dot product is the cosine of the
        // angle between the two; above 0.99999 means less than about 0.26°.
        EXPECT_GT(glm::dot(sphere.normals()[v], p / 2.0f), 0.99999f);
    }
}

TEST(Primitives, RoundedBoxRoundsEveryCornerByItsRadius) {
    // The corner points of a smooth rounded box lie at the radius from the inner box's corner.
    const Vector3 size(1.0f, 0.6f, 0.8f);
    // Stays below 0.3, half of the thinnest side, so the radius is not cut down and can be
    // expected back unchanged.
    const float radius = 0.15f;
    Mesh mesh = MakeRoundedBox({size, radius, 4, Color::White(), Shading::Smooth});
    const Vector3 inner = size * 0.5f - Vector3(radius);
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        Vector3 p = mesh.positions()[v];
        // Clamping finds the nearest point of the inner box, whose half size is (0.35, 0.15,
        // 0.25). A vertex at (0.5, 0.15, 0.25) gets the core (0.35, 0.15, 0.25), a distance of
        // 0.15.
        Vector3 core = glm::clamp(p, -inner, inner);
        EXPECT_NEAR(glm::length(p - core), radius, 1e-5f);
        EXPECT_GT(glm::dot(glm::normalize(p - core), mesh.normals()[v]), 0.9999f);
    }
}

TEST(Primitives, CylinderCapColourCoversOnlyTheEnds) {
    const Color bark(0.5f, 0.3f, 0.1f), grain(0.9f, 0.7f, 0.4f);
    // The side count is 0 here. The checks below do not depend on how many sides result, because
    // they sort triangles by normal and not by index.
    CylinderShape stump{0.2f, 0.18f, 0, bark, grain};
    Mesh mesh = MakeCylinder(stump);
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        // The walls are upright, so their normals have a y near 0; the two caps have +1 and -1,
        // which the absolute value treats alike.
        bool cap = std::abs(mesh.FaceNormal(t).y) > 0.99f;
        Color c = mesh.colors()[mesh.indices()[t * 3]];
        EXPECT_EQ(c, cap ? grain : bark) << "triangle " << t;
    }
}

TEST(Primitives, ConeCornersStartOnPlusX) {
    // The 4-sided roof has its corners on the axes; yawing it 45° squares it with a box.
    Mesh roof = MakeCone({1.0f, 0.5f, 4});
    bool onPlusX = false;
    // One match is enough. Corners turned by half a step would lie at (0.707, 0, ±0.707) and leave
    // the flag false.
    for (const Vector3& p : roof.positions())
        onPlusX |= glm::length(p - Vector3(1, 0, 0)) < 1e-6f;
    EXPECT_TRUE(onPlusX);
}

TEST(Primitives, TorusTubeIsClampedToTheRing) {
    // A tube of 0.5 is cut to the ring's 0.2, which gives a reach of 0.2 + 0.2 = 0.4 in x and 0.2
    // in y. The hole then shrinks to a point on the axis, and the mesh must still be closed there.
    Mesh mesh = MakeTorus({0.2f, 0.5f, 12, 4});
    EXPECT_NEAR(mesh.bounds().max.x, 0.4f, 1e-5f);
    EXPECT_NEAR(mesh.bounds().max.y, 0.2f, 1e-5f);
    EXPECT_EQ(OpenOrInconsistentEdges(mesh), 0);
    ExpectNormalsAgreeWithWinding(mesh, "clamped torus");
}

TEST(Primitives, NegativeSizesBuildNothingBroken) {
    // Authored data may be wrong; the result is empty or tiny but never inverted or NaN.
    for (const Shape& shape :
         std::vector<Shape>{SphereShape{-1.0f}, CylinderShape{-0.5f, 1.0f}, BoxShape{{-1, 1, 1}},
                            RoundedBoxShape{{1, 1, 1}, -0.2f}, CapsuleShape{-0.1f, -1.0f}}) {
        Mesh mesh = MakeShape(shape);
        // Testing the sum is enough, since a NaN or infinity in one component leaves the sum
        // non-finite. An empty mesh passes both loops.
        for (const Vector3& p : mesh.positions())
            ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
        for (const Vector3& n : mesh.normals())
            ASSERT_TRUE(std::isfinite(n.x + n.y + n.z));
    }
}

}  // namespace
