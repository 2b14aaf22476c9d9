// The mesh container itself: bounds, index width, sub-mesh lookup; colour parsing; OBJ output.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/mesh/box.h"
#include "platform/mesh/hex_color.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/obj_writer.h"
#include "platform/mesh/plane.h"
#include "platform/mesh/shape.h"

namespace {

using namespace platform;
using namespace platform::mesh;

// Compares the mesh container, the colour parser and the OBJ encoder with numbers small enough to
// work out by hand. A mesh built by hand takes its vertices first, since the index each call
// returns is what the triangle needs, and has its bounds recalculated before they are read. The
// OBJ tests read the encoded text back, so they check what an importer would see. Generated planes
// supply the vertex counts on either side of the 16-bit limit.
TEST(Bounds, BoxAndSphereHoldEveryPoint) {
    const Vector3 points[] = {{1, 2, 3}, {-1, 0, 5}, {0, -4, 4}};
    Bounds b = Bounds::Of(points);
    // Each axis is taken on its own: x comes from the second point, y from the third and z from
    // the first, so the corner need not be one of the points. The centre is halfway between the
    // corners. From there the points lie about 3.32, 1.73 and 3 away, and the first one sets the
    // radius.
    EXPECT_EQ(b.min, Vector3(-1, -4, 3));
    EXPECT_EQ(b.max, Vector3(1, 2, 5));
    EXPECT_EQ(b.center, Vector3(0, -1, 4));
    for (const Vector3& p : points)
        EXPECT_TRUE(b.Contains(p));
    // The farthest point from the box centre sets the radius.
    EXPECT_NEAR(b.radius, glm::length(Vector3(1, 2, 3) - b.center), 1e-6f);
    EXPECT_FALSE(b.Contains({0, 3, 4}));
    // No points give the same value as default-constructed bounds.
    EXPECT_EQ(Bounds::Of({}), Bounds{});
}

TEST(Mesh, IndexWidthFollowsTheVertexCount) {
    // A plane of 4 by 4 cells has 5 × 5 = 25 vertices, one more than the cells along each side.
    Mesh small = MakePlane({{1, 1}, 4, 4});
    EXPECT_EQ(small.IndexWidth(), 16);
    std::vector<uint16_t> narrow = small.Indices16();
    ASSERT_EQ(narrow.size(), small.IndexCount());
    for (size_t i = 0; i < narrow.size(); ++i)
        EXPECT_EQ(narrow[i], small.indices()[i]);

    // 256 × 256 = 65536 vertices need index 0xFFFF, which stays free for primitive restart.
    Mesh large = MakePlane({{10, 10}, 255, 255});
    EXPECT_EQ(large.VertexCount(), 65536u);
    EXPECT_EQ(large.IndexWidth(), 32);
    // A mesh that needs wide indices gives an empty list instead of cutting them short, so callers
    // check IndexWidth first.
    EXPECT_TRUE(large.Indices16().empty());
    Mesh edge = MakePlane({{1, 1}, 254, 256});  // 255 × 257 = 65535 vertices: still 16
    EXPECT_EQ(edge.VertexCount(), 65535u);
    // The highest index is 65534, or 0xFFFE, one below the reserved value.
    EXPECT_EQ(edge.IndexWidth(), 16);
}

TEST(Mesh, BuildsByHandAndFindsParts) {
    Mesh m;
    uint32_t a = m.AddVertex({0, 0, 0}, {0, 1, 0}, Color::White());
    uint32_t b = m.AddVertex({0, 0, 1}, {0, 1, 0}, Color::White());
    uint32_t c = m.AddVertex({1, 0, 0}, {0, 1, 0}, Color::White());
    // Corner order decides the facing: cross(b - a, c - a) is z × x = +y here, and swapping b and
    // c would turn the face down.
    m.AddTriangle(a, b, c);
    m.AddSubMesh("Only", 0, 3);
    m.RecalculateBounds();
    // +z then +x winds clockwise seen from above: the face looks up.
    EXPECT_EQ(m.FaceNormal(0), Vector3(0, 1, 0));
    EXPECT_EQ(m.FindSubMesh("Only")->TriangleCount(), 1u);
    // A missing name gives null, so callers must test the result before using it.
    EXPECT_EQ(m.FindSubMesh("None"), nullptr);
    EXPECT_EQ(m.bounds().max, Vector3(1, 0, 1));
    m.Clear();
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.VertexCount(), 0u);
}

// The leading # is optional and letter case does not matter. Six digits give alpha 1, and eight
// take alpha from the last pair, where 80 is 128 of 255. A wrong digit count or a letter outside A
// to F gives no value instead of a partly read colour.
TEST(HexColor, ParsesTheArtNotesForms) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#7DB957", HexColor(0x7DB957)},
        {"7db957", HexColor(0x7DB957)},
        {"#FFFFFF80", Color(1, 1, 1, 128.0f / 255.0f)},
        {"#000000", Color(0, 0, 0, 1)},
        {"#12345", std::nullopt},
        {"#12345G", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHexColor(c.text), c.expected) << c.text;
    EXPECT_EQ(HexColor(0xFF8000), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
}

// Negating z alone would turn each triangle inside out, so the encoder also reverses the corner
// order. The test rebuilds the triangles from the text and checks both changes together.
TEST(Obj, MirrorsZAndReversesWinding) {
    Mesh box = MakeBox({{1, 2, 3}, HexColor(0xFF0000)});
    std::string text = EncodeObj(box, "box");
    std::istringstream in(text);
    std::string line;
    std::vector<Vector3> v;
    std::vector<std::array<int, 3>> f;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        // The whole tag is compared, so lines such as vn or vt are not taken for positions. The
        // colour follows the position on the same line.
        if (tag == "v") {
            Vector3 p, rgb;
            l >> p.x >> p.y >> p.z >> rgb.x >> rgb.y >> rgb.z;
            EXPECT_EQ(rgb, Vector3(1, 0, 0));
            v.push_back(p);
        } else if (tag == "f") {
            std::array<int, 3> face{};
            for (int& i : face) {
                std::string corner;
                l >> corner;
                // The position index is the part before the first slash, and OBJ counts from 1, so
                // 7/7/7 becomes 6.
                i = std::stoi(corner.substr(0, corner.find('/'))) - 1;
            }
            f.push_back(face);
        }
    }
    ASSERT_EQ(v.size(), 24u);
    ASSERT_EQ(f.size(), 12u);
    for (size_t t = 0; t < f.size(); ++t) {
        // In the right-handed file the counter-clockwise normal cross(b - a, c - a) still points out.
        Vector3 a = v[static_cast<size_t>(f[t][0])], b = v[static_cast<size_t>(f[t][1])],
                c = v[static_cast<size_t>(f[t][2])];
        Vector3 n = glm::cross(b - a, c - a);
        // The box is centred on the origin, so the average of the corners points outwards from it.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f);
        Vector3 original = box.FaceNormal(t);
        EXPECT_NEAR(glm::dot(glm::normalize(n), Vector3(original.x, original.y, -original.z)), 1.0f, 1e-5f);
    }
    // Encoding the same mesh again must give identical text.
    EXPECT_EQ(EncodeObj(box, "box"), text);
}

TEST(Obj, GroupsSubMeshesOnce) {
    std::vector<ModelPart> parts = {
        {"Tree", BroadleafTree(), {}}, {"", BoxShape{}, {}}, {"Lid", BoxShape{}, {}}};
    Mesh model = MakeModel(parts);
    std::string text = EncodeObj(model, "model");
    size_t faces = 0, pos = 0;
    // The leading line break ties the match to the start of a line. Stepping pos past each hit is
    // what lets the loop end.
    while ((pos = text.find("\nf ", pos)) != std::string::npos)
        ++faces, ++pos;
    // Equal counts show that overlapping ranges do not write a triangle twice and that the unnamed
    // box, which has no range, is still written.
    EXPECT_EQ(faces, model.TriangleCount());
    for (const char* group : {"\ng Trunk\n", "\ng LeafLow\n", "\ng LeafTop\n", "\ng Lid\n"}) {
        EXPECT_NE(text.find(group), std::string::npos) << group;
    }
    // Triangles already in a tree part are not listed again under the whole tree's name.
    EXPECT_EQ(text.find("\ng Tree\n"), std::string::npos);
}

TEST(Model, PartsArePlacedAndNamed) {
    std::vector<ModelPart> bed = {
        {"Frame", RoundedBoxShape{{0.95f, 0.1f, 2.0f}, 0.02f}, {{0, 0.35f, 0}}},
        {"Leg", CylinderShape{0.03f, 0.3f}, {{0.44f, 0, 0.96f}}},
    };
    Mesh model = MakeModel(bed);
    ASSERT_EQ(model.subMeshes().size(), 2u);
    EXPECT_EQ(model.subMeshes()[1].name, "Leg");
    // The frame is 0.1 high and centred at 0.35, so its top is at 0.4. The leg stands on its
    // position and gives the lowest point, 0. On z the frame's 1.0 just passes the leg's 0.96 +
    // 0.03.
    EXPECT_NEAR(model.bounds().max.y, 0.4f, 1e-5f);
    EXPECT_NEAR(model.bounds().min.y, 0.0f, 1e-6f);
    EXPECT_NEAR(model.bounds().max.z, 1.0f, 1e-5f);
    EXPECT_TRUE(MakeModel(bed) == model);
}

}  // namespace
