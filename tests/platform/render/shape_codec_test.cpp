// The authored form of the primitives: every kind and field read from JSON builds the same mesh as the
// struct written in code, values round-trip, reads are partial, and mistakes are named.
#include <gtest/gtest.h>

#include "platform/mesh/mesh.h"
#include "platform/mesh/shape.h"
#include "platform/mesh/shape_codec.h"
#include "tests/platform/render/field_test_support.h"

using namespace platform;
using namespace platform::mesh;
using namespace quarrow::test;

namespace {

// The JSON in the cases below writes these two as "#FF0000" and "#00FF00". Every channel is
// exactly 0 or 1, so colours that went through the reader can be compared with ==.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// One shape given twice: as authored JSON and as the struct it has to equal. The kind is also the
// expected "shape" value and the test's name suffix, so it must be unique and hold only characters
// that gtest accepts in a name.
struct KindCase {
    const char* kind;
    const char* json;
    Shape expected;
};

// Must agree field by field with the "tree" entry in KindCases: the JSON there is compared with
// this value through the mesh that both build. A change to one needs the same change in the other.
TreeShape OneBlobTree() {
    TreeShape t;
    t.trunkName = "Stem";
    t.trunkRadius = 0.2f;
    t.trunkHeight = 2.0f;
    t.trunkSides = 6;
    t.trunkColor = kRed;
    t.seed = 9;
    t.canopy = {{"Top", CanopyKind::Cone, {0.0f, 2.0f, 0.0f}, 0.8f, 1.5f, kGreen}};
    return t;
}

// Each kind with every one of its fields set away from the default.
const std::vector<KindCase>& KindCases() {
    // Built on the first call and then kept, so the list does not depend on the order in which
    // static objects are set up. "disc" and "ring" both expect a DiscShape, with inner radius 0
    // and 0.84. The ring leaves out its segments and sidedness, so it also pins the defaults 24
    // and false.
    static const std::vector<KindCase> cases = {
        {"box", R"({"shape": "box", "size": [1, 2, 3], "color": "#FF0000"})", BoxShape{{1, 2, 3}, kRed}},
        {"rbox",
         R"({"shape": "rbox", "size": [1, 0.5, 2], "radius": 0.2, "segments": 2, "color": "#FF0000", "shading": "Smooth"})",
         RoundedBoxShape{{1, 0.5f, 2}, 0.2f, 2, kRed, Shading::Smooth}},
        {"sph",
         R"({"shape": "sph", "radius": 0.3, "segments": 6, "rings": 4, "color": "#FF0000", "shading": "Smooth"})",
         SphereShape{0.3f, 6, 4, kRed, Shading::Smooth}},
        {"ico",
         R"({"shape": "ico", "radius": 0.4, "subdivisions": 2, "color": "#FF0000", "shading": "Smooth"})",
         IcoSphereShape{0.4f, 2, kRed, Shading::Smooth}},
        {"dome",
         R"({"shape": "dome", "radius": 0.3, "segments": 8, "rings": 3, "closed": false, "color": "#FF0000", "shading": "Smooth"})",
         DomeShape{0.3f, 8, 3, false, kRed, Shading::Smooth}},
        {"cap",
         R"({"shape": "cap", "radius": 0.07, "length": 0.3, "segments": 6, "rings": 2, "color": "#FF0000", "shading": "Smooth"})",
         CapsuleShape{0.07f, 0.3f, 6, 2, kRed, Shading::Smooth}},
        {"cyl",
         R"({"shape": "cyl", "radius": 0.2, "height": 0.5, "sides": 5, "color": "#FF0000", "capColor": "#00FF00", "shading": "Smooth"})",
         CylinderShape{0.2f, 0.5f, 5, kRed, kGreen, Shading::Smooth}},
        {"cone",
         R"({"shape": "cone", "radius": 1.75, "height": 0.42, "sides": 4, "color": "#FF0000", "shading": "Smooth"})",
         ConeShape{1.75f, 0.42f, 4, kRed, Shading::Smooth}},
        {"plane",
         R"({"shape": "plane", "size": [2, 3], "subdivisionsX": 2, "subdivisionsZ": 3, "color": "#FF0000"})",
         PlaneShape{{2, 3}, 2, 3, kRed}},
        {"tor",
         R"({"shape": "tor", "majorRadius": 0.16, "minorRadius": 0.03, "segments": 8, "sides": 4, "color": "#FF0000", "shading": "Smooth"})",
         TorusShape{0.16f, 0.03f, 8, 4, kRed, Shading::Smooth}},
        {"disc",
         R"({"shape": "disc", "outerRadius": 0.3, "segments": 10, "doubleSided": true, "color": "#FF0000"})",
         DiscShape{0.3f, 0.0f, 10, true, kRed}},
        {"ring", R"({"shape": "ring", "outerRadius": 0.98, "innerRadius": 0.84, "color": "#FF0000"})",
         DiscShape{0.98f, 0.84f, 24, false, kRed}},
        {"rock",
         R"({"shape": "rock", "size": [0.3, 0.18, 0.24], "jitter": 0.2, "subdivisions": 0, "seed": 3, "color": "#FF0000", "accentFacets": 2, "accentColor": "#00FF00", "shading": "Smooth"})",
         RockShape{{0.3f, 0.18f, 0.24f}, 0.2f, 0, 3, kRed, 2, kGreen, Shading::Smooth}},
        {"blob",
         R"({"shape": "blob", "radius": 0.72, "jitter": 0.05, "subdivisions": 2, "seed": 12, "color": "#FF0000", "shading": "Smooth"})",
         BlobShape{0.72f, 0.05f, 2, 12, kRed, Shading::Smooth}},
        {"tree",
         R"({"shape": "tree", "trunkName": "Stem", "trunkRadius": 0.2, "trunkHeight": 2, "trunkSides": 6, "trunkColor": "#FF0000", "seed": 9,
             "canopy": [{"name": "Top", "kind": "Cone", "position": [0, 2, 0], "radius": 0.8, "height": 1.5, "color": "#00FF00"}]})",
         OneBlobTree()},
    };
    return cases;
}

// Holds no state of its own. Each entry of KindCases runs once through every TEST_P below, so a
// new kind is covered for reading and writing by adding one entry.
class ShapeKinds : public ::testing::TestWithParam<KindCase> {};

// Reads into a default-constructed Shape, so the kind has to come from the "shape" key. Kind, mesh
// and name are compared separately, as each can be wrong while the others match.
TEST_P(ShapeKinds, ReadBuildsTheSameMeshAsTheStruct) {
    const KindCase& c = GetParam();
    RecordingContext context;
    Shape read;
    ASSERT_TRUE(FieldCodec<Shape>::Read(read, ParseJson(c.json), context)) << context.All();
    // The variant's index says which struct was read, even where two structs would build equal
    // meshes.
    EXPECT_EQ(read.index(), c.expected.index());
    EXPECT_EQ(MakeShape(read), MakeShape(c.expected));
    // Tells apart what the index cannot: a disc and a ring are the same struct, yet each must give
    // back its own name.
    EXPECT_EQ(ShapeKindName(read), c.kind);
}

// Writes the expected struct, then reads the result onto several starting values. As a read keeps
// whatever the JSON leaves out, a field missing from the written form would show up as a leftover
// of the target.
TEST_P(ShapeKinds, WrittenValuesReadBackOntoAnyOtherShape) {
    const KindCase& c = GetParam();
    RecordingContext context;
    Json written;
    FieldCodec<Shape>::Write(c.expected, written, context);
    EXPECT_EQ(written["shape"], c.kind);
    // Onto a shape of another kind and onto one of the same kind with other values.
    for (Shape target : {Shape(TreeShape{}), Shape(BoxShape{}), c.expected}) {
        ASSERT_TRUE(FieldCodec<Shape>::Read(target, written, context)) << context.All();
        EXPECT_EQ(MakeShape(target), MakeShape(c.expected)) << written.dump();
    }
    // The context served the write as well as the three reads, so a complaint from either side is
    // caught here, even one that did not make a read fail.
    EXPECT_TRUE(context.messages.empty()) << context.All();
}

// The lambda replaces gtest's numbered suffixes with the kind, so a failure names its shape, such
// as ".../rbox".
INSTANTIATE_TEST_SUITE_P(EveryKind, ShapeKinds, ::testing::ValuesIn(KindCases()),
                         [](const auto& aInfo) { return std::string(aInfo.param.kind); });

// The first read gives no kind and the second names the kind the shape already has. Neither may
// reset it: the size survives both reads, and the green from the first survives the second, which
// changes only the radius to 0.05.
TEST(ShapeReading, KeysLeftOutKeepTheirValuesAndTheKind) {
    RecordingContext context;
    Shape s = RoundedBoxShape{{0.9f, 0.72f, 0.9f}, 0.03f, 1, kRed};
    ASSERT_TRUE(FieldCodec<Shape>::Read(s, ParseJson(R"({"color": "#00FF00"})"), context));
    ASSERT_TRUE(FieldCodec<Shape>::Read(s, ParseJson(R"({"shape": "rbox", "radius": 0.05})"), context));
    const auto& box = std::get<RoundedBoxShape>(s);
    EXPECT_EQ(box.size, Vector3(0.9f, 0.72f, 0.9f));
    EXPECT_FLOAT_EQ(box.radius, 0.05f);
    EXPECT_EQ(box.color, kGreen);
}

// Both the rounded box and the sphere have a radius, so 0.3 would show in the sphere's mesh if
// fields were carried over by name when the kind changes.
TEST(ShapeReading, AnotherKindStartsFromThatKindsDefaults) {
    RecordingContext context;
    Shape s = RoundedBoxShape{{0.9f, 0.72f, 0.9f}, 0.3f, 1, kRed};
    ASSERT_TRUE(FieldCodec<Shape>::Read(s, ParseJson(R"({"shape": "sph"})"), context));
    EXPECT_EQ(MakeShape(s), MakeShape(SphereShape{}));
    // A tree starts as the yard's tree; a preset picks another and keeps the seed.
    ASSERT_TRUE(FieldCodec<Shape>::Read(s, ParseJson(R"({"shape": "tree"})"), context));
    EXPECT_EQ(MakeShape(s), MakeShape(BroadleafTree()));
    // No "shape" key is needed, as the value is a tree already. On another kind the same key is a
    // mistake, which the PresetOfABox case covers.
    ASSERT_TRUE(FieldCodec<Shape>::Read(s, ParseJson(R"({"preset": "Pine", "seed": 5})"), context));
    EXPECT_EQ(MakeShape(s), MakeShape(PineTree(5)));
    // The seed is written before the preset here and after it above. Both times the tree must get
    // the seed given beside the preset, 5 and then 7, so applying a preset may not overwrite it.
    ASSERT_TRUE(FieldCodec<Shape>::Read(s, ParseJson(R"({"seed": 7, "preset": "Round"})"), context));
    EXPECT_EQ(MakeShape(s), MakeShape(RoundTree(7)));
}

// One faulty input with what must come of it. Most cases add "segments": 2 after the mistake, so a
// reader that stopped at the first fault would leave the starting value 1 and fail.
struct MistakeCase {
    const char* name;
    const char* json;
    // Looked up as a part of the reported text, not compared whole, so it may stop in the middle
    // of a list, as the one of known shapes does.
    const char* message;
    // What the rounded box's segments are afterwards: the rest of the value is still read.
    int segments = 1;
};

// Every case starts from the same rounded box, so the expected segments can be read against its
// starting value of 1.
class ShapeMistakes : public ::testing::TestWithParam<MistakeCase> {};

// Read must return false, report exactly one message that carries both the prefix and the expected
// text, and still leave a usable rounded box.
TEST_P(ShapeMistakes, AreReportedByNameAndKeepTheRest) {
    const MistakeCase& c = GetParam();
    RecordingContext context;
    context.SetPrefix("Models/x.prefab.json: ");
    Shape s = RoundedBoxShape{{1, 1, 1}, 0.1f, 1, kRed};
    EXPECT_FALSE(FieldCodec<Shape>::Read(s, ParseJson(c.json), context));
    // Stops the test here on a wrong count, because the next lines index the first message.
    ASSERT_EQ(context.messages.size(), 1u) << context.All();
    EXPECT_NE(context.messages[0].find("Models/x.prefab.json: "), std::string::npos) << context.messages[0];
    EXPECT_NE(context.messages[0].find(c.message), std::string::npos) << context.messages[0];
    // An unreadable kind must not replace the shape. This is an ASSERT because std::get throws if
    // the variant holds another struct.
    ASSERT_TRUE(std::holds_alternative<RoundedBoxShape>(s));
    EXPECT_EQ(std::get<RoundedBoxShape>(s).segments, c.segments);
}

// The cases without a valid second key expect the untouched 1. HugeTessellation expects 16: a
// count over the limit is reported and lowered to the limit, not dropped, so 100000 does not fall
// back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeMistakes,
    ::testing::Values(
        MistakeCase{"UnknownKind", R"({"shape": "sphere"})",
                    "unknown shape 'sphere' (shapes: box, rbox, sph"},
        MistakeCase{"KindNotText", R"({"shape": 3})", "expected a shape name, got"},
        MistakeCase{"UnknownField", R"({"radus": 0.2, "segments": 2})",
                    "field 'radus': a rbox has no such field (size, radius, segments, color, shading)", 2},
        MistakeCase{"BadValue", R"({"radius": "big", "segments": 2})", "field 'radius'", 2},
        MistakeCase{"NotAnObject", R"(0.5)", "expected a shape object"},
        MistakeCase{"PresetOfABox", R"({"preset": "Pine", "segments": 2})", "only a tree has presets", 2},
        MistakeCase{"BadShading", R"({"shading": "smooth", "segments": 2})", "'smooth' is not a value", 2},
        MistakeCase{"HugeTessellation", R"({"segments": 100000})",
                    "field 'segments': 100000 is more than the 16", 16}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Counts that are too high are lowered to 128 here, while the rounded box in the cases above stops
// at 16, so the ceiling depends on the kind. The read still returns false, which lets the author
// see that the value was changed.
TEST(ShapeReading, EveryTessellationCountHasACeiling) {
    RecordingContext context;
    Shape sphere = SphereShape{};
    EXPECT_FALSE(
        FieldCodec<Shape>::Read(sphere, ParseJson(R"({"segments": 1000000, "rings": 1000000})"), context));
    EXPECT_EQ(std::get<SphereShape>(sphere).segments, 128);
    EXPECT_EQ(std::get<SphereShape>(sphere).rings, 128);
    Shape plane = PlaneShape{};
    EXPECT_FALSE(FieldCodec<Shape>::Read(plane, ParseJson(R"({"subdivisionsZ": 5000})"), context));
    EXPECT_EQ(std::get<PlaneShape>(plane).subdivisionsZ, 128);
    Shape tree = BroadleafTree();
    EXPECT_FALSE(FieldCodec<Shape>::Read(tree, ParseJson(R"({"trunkSides": 5000})"), context));
    EXPECT_EQ(std::get<TreeShape>(tree).trunkSides, 128);
    // One message for each count over its limit: two for the sphere, one for the plane and one for
    // the tree.
    EXPECT_EQ(context.messages.size(), 4u) << context.All();
}

// A failed preset changes nothing: the tree must still build the same mesh as before, and the
// message lists the names that would have worked.
TEST(ShapeReading, ABadTreePresetIsNamed) {
    RecordingContext context;
    Shape s = BroadleafTree();
    EXPECT_FALSE(FieldCodec<Shape>::Read(s, ParseJson(R"({"preset": "Oak"})"), context));
    ASSERT_EQ(context.messages.size(), 1u);
    EXPECT_NE(context.messages[0].find("'Oak' is not a tree preset (Broadleaf, Pine, Round)"),
              std::string::npos);
    EXPECT_EQ(MakeShape(s), MakeShape(BroadleafTree()));
}

// A part is one flat object: its name and placement stand beside the shape's own keys, so the
// reader has to accept both sets without calling either unknown.
TEST(ModelPartReading, PlacementAndNameBesideTheShapeKeys) {
    RecordingContext context;
    ModelPart part;
    ASSERT_TRUE(FieldCodec<ModelPart>::Read(
        part,
        ParseJson(R"({"name": "belt", "shape": "box", "size": [0.46, 0.06, 0.3], "position": [0, 0.02, 0],
                      "rotation": [0, 45, 0], "scale": 2})"),
        context))
        << context.All();
    EXPECT_EQ(part.name, "belt");
    EXPECT_EQ(std::get<BoxShape>(part.shape).size, Vector3(0.46f, 0.06f, 0.3f));
    EXPECT_EQ(part.placement.position, Vector3(0, 0.02f, 0));
    EXPECT_EQ(part.placement.rotation, Vector3(0, 45, 0));
    // A single number scales all three axes alike. The next read gives three numbers instead and,
    // having no other key, must leave the rest of the part alone.
    EXPECT_EQ(part.placement.scale, Vector3(2.0f));
    ASSERT_TRUE(FieldCodec<ModelPart>::Read(part, ParseJson(R"({"scale": [1, 0.55, 1]})"), context));
    EXPECT_EQ(part.placement.scale, Vector3(1, 0.55f, 1));

    Json written;
    FieldCodec<ModelPart>::Write(part, written, context);
    // Differs from the written part in name, kind, position, rotation and scale, so anything the
    // writer left out would stay visible after the read.
    ModelPart back{"other", SphereShape{}, {{1, 1, 1}, {10, 0, 0}, Vector3(3.0f)}};
    ASSERT_TRUE(FieldCodec<ModelPart>::Read(back, written, context)) << context.All();
    EXPECT_EQ(back.name, part.name);
    EXPECT_EQ(back.placement.position, part.placement.position);
    EXPECT_EQ(back.placement.rotation, part.placement.rotation);
    EXPECT_EQ(back.placement.scale, part.placement.scale);
    EXPECT_EQ(MakeShape(back.shape), MakeShape(part.shape));
}

// Walks one optional part through its states in order: absent, still absent after keys without a
// kind, made by a kind, removed by null, and absent again after a bad kind. Each step starts from
// what the one before it left.
TEST(ModelPartReading, AnAbsentPartIsNullAndMadeOnlyByNamingItsKind) {
    RecordingContext context;
    std::optional<ModelPart> part;
    Json out;
    FieldCodec<std::optional<ModelPart>>::Write(part, out, context);
    EXPECT_TRUE(out.is_null());
    // Keys for the part a prefab gives first (what an override is checked against) change nothing, but
    // must be fields of some kind.
    ASSERT_TRUE(FieldCodec<std::optional<ModelPart>>::Read(
        part, ParseJson(R"({"radius": 0.3, "color": "#FF0000", "position": [0, 1, 0]})"), context))
        << context.All();
    EXPECT_FALSE(part.has_value());
    // Though there is no part to fill, the keys are still checked: first a name that no shape has,
    // then a known field with a value of the wrong type. Each adds one message.
    EXPECT_FALSE(FieldCodec<std::optional<ModelPart>>::Read(part, ParseJson(R"({"radios": 0.3})"), context));
    EXPECT_FALSE(
        FieldCodec<std::optional<ModelPart>>::Read(part, ParseJson(R"({"radius": "big"})"), context));
    EXPECT_EQ(context.messages.size(), 2u) << context.All();
    EXPECT_NE(context.messages[0].find("field 'radios': no shape has such a field"), std::string::npos);

    ASSERT_TRUE(FieldCodec<std::optional<ModelPart>>::Read(
        part, ParseJson(R"({"shape": "box", "color": "#FF0000"})"), context));
    ASSERT_TRUE(part.has_value());
    // The JSON gives no size, so the new part has the default box of 1 on each axis, with only the
    // colour changed.
    EXPECT_EQ(MakeShape(part->shape), MakeShape(BoxShape{Vector3(1.0f), kRed}));
    ASSERT_TRUE(FieldCodec<std::optional<ModelPart>>::Read(part, ParseJson("null"), context));
    EXPECT_FALSE(part.has_value());
    // A kind that cannot be read leaves it absent.
    EXPECT_FALSE(
        FieldCodec<std::optional<ModelPart>>::Read(part, ParseJson(R"({"shape": "blub"})"), context));
    EXPECT_FALSE(part.has_value());
    EXPECT_EQ(context.messages.size(), 3u) << context.All();
}

// Null clears the colour and is a valid value, not a mistake. A value of the wrong type fails and
// keeps what was there, so the green read just before must survive "true".
TEST(OptionalColorReading, NullIsNoColour) {
    RecordingContext context;
    std::optional<Color> c = kRed;
    ASSERT_TRUE(FieldCodec<std::optional<Color>>::Read(c, ParseJson("null"), context));
    EXPECT_FALSE(c.has_value());
    ASSERT_TRUE(FieldCodec<std::optional<Color>>::Read(c, ParseJson(R"("#00FF00")"), context));
    EXPECT_EQ(c, kGreen);
    EXPECT_FALSE(FieldCodec<std::optional<Color>>::Read(c, ParseJson("true"), context));
    EXPECT_EQ(c, kGreen);
}

}  // namespace
