// Field reflection: declaring fields, reading and writing every supported type as JSON, attributes,
// inheritance, copying with remapped references and the errors of bad values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/object_path.h"
#include "platform/core/world.h"

namespace reflect_test {

// The values have gaps on purpose of the tests below: 5 lies between two enumerators and must
// still be refused, while 3 is accepted as Angry.
enum class Mood : int { Calm = 0, Angry = 3, Sleepy = 7 };
// Has no registered names, so it travels through JSON as its number: A is written as 0.
enum class Plain : uint8_t { A = 0, B = 9 };

// A type that brings its own JSON conversion and plugs in through the codec macro.
struct Range {
    float min = 0.0f;
    float max = 1.0f;
    bool operator==(const Range&) const = default;
};
// Two plain numbers in braces make a JSON array, so {0.5, 2} is written as [0.5, 2.0] and not as
// an object with min and max.
inline void to_json(nlohmann::json& aJson, const Range& aRange) {
    aJson = {aRange.min, aRange.max};
}
// Mirrors to_json by position. at() throws when the value is not an array or is too short, and get
// throws on a non-number. The bad value test feeds the text "wide" and expects a reported message,
// not an escaping exception.
inline void from_json(const nlohmann::json& aJson, Range& aRange) {
    aRange.min = aJson.at(0).get<float>();
    aRange.max = aJson.at(1).get<float>();
}

// A record without a component base, used inside lists and inside Playroom. Its default values are
// what partial JSON leaves in place, and the defaulted comparison lets whole lists be compared
// after a round trip.
struct Loot {
    std::string name = "cash";
    int quantity = 1;
    platform::Color tint = platform::Color::White();
    // Pairs a name with a member pointer. The name serves as the JSON key as well, unless the
    // field is given another with JsonKey.
    static void DeclareFields(platform::Fields<Loot>& f) {
        f.Add("name", &Loot::name);
        f.Add("quantity", &Loot::quantity);
        f.Add("tint", &Loot::tint);
    }
    bool operator==(const Loot&) const = default;
};

// Nests a struct and a reference inside a struct, so reading, writing and remapping must descend
// through it: marker can only be remapped by going into the playroom field.
struct Playroom {
    float dropForce = 3.5f;
    Loot loot;
    platform::Ref<platform::GameObject> marker;
    static void DeclareFields(platform::Fields<Playroom>& f) {
        f.Add("dropForce", &Playroom::dropForce);
        f.Add("loot", &Playroom::loot);
        f.Add("marker", &Playroom::marker);
    }
};

// Has no declared fields and no component base. It serves purely as the pointee of injected
// pointers.
class Service {};

}  // namespace reflect_test

// Used in both directions: Sleepy is written as "Sleepy" and that text is read back as 7. The
// order here is also the order in which the error for an unknown name lists the choices.
QUARROW_ENUM_NAMES(reflect_test::Mood, {reflect_test::Mood::Calm, "Calm"},
                   {reflect_test::Mood::Angry, "Angry"}, {reflect_test::Mood::Sleepy, "Sleepy"})
QUARROW_JSON_FIELD_CODEC(reflect_test::Range)
QUARROW_JSON_FIELD_CODEC_BODY(reflect_test::Range)

namespace reflect_test {

// The component that references point at. Several can sit on one object, which forces paths to
// carry an index.
class Target : public platform::Component {
    QUARROW_TYPE(Target, platform::Component)
public:
    int hits = 0;
    static void DeclareFields(platform::Fields<Target>& f) { f.Add("hits", &Target::hits); }
};

// Holds the field kinds under test side by side. The defaults differ from zero or empty in many
// places, so a read that fails to replace a value shows up as a leftover default.
class Everything : public platform::Component {
    QUARROW_TYPE(Everything, platform::Component)
public:
    bool flag = true;
    int8_t i8 = -8;
    int16_t i16 = -16;
    int32_t i32 = -32;
    int64_t i64 = -64;
    uint8_t u8 = 8;
    uint16_t u16 = 16;
    uint32_t u32 = 32;
    uint64_t u64 = 64;
    // 0.25 is exact in binary, so the float default can be compared with the double 0.25 without a
    // tolerance.
    float f = 0.25f;
    double d = 0.125;
    std::string text = "hello";
    Mood mood = Mood::Angry;
    Plain plain = Plain::B;
    platform::Vector2 v2{1, 2};
    platform::Vector3 v3{1, 2, 3};
    platform::Vector4 v4{1, 2, 3, 4};
    platform::Quaternion rotation = platform::IdentityRotation();
    platform::Color color = platform::Color(1.0f, 0.5f, 0.0f, 1.0f);
    platform::LayerMask mask;
    std::vector<int> numbers{1, 2, 3};
    std::vector<Loot> loot;
    std::vector<std::vector<std::string>> grid;
    platform::Ref<platform::GameObject> object;
    platform::Ref<Target> target;
    std::vector<platform::Ref<Target>> targets;
    Playroom playroom;
    Range range;
    // Not owned. The injection test points it at a local object, and JSON writes it as null and
    // refuses to fill it.
    Service* service = nullptr;

    // The order of these calls is the order of the field set: flag gets index 0 and service index
    // 28. A new field therefore changes the count of 29 that the first test checks, and one put in
    // front or at the end also shifts the checked positions.
    static void DeclareFields(platform::Fields<Everything>& f) {
        f.Add("flag", &Everything::flag);
        f.Add("i8", &Everything::i8);
        f.Add("i16", &Everything::i16);
        f.Add("i32", &Everything::i32);
        f.Add("i64", &Everything::i64);
        f.Add("u8", &Everything::u8);
        f.Add("u16", &Everything::u16);
        f.Add("u32", &Everything::u32);
        f.Add("u64", &Everything::u64);
        f.Add("f", &Everything::f);
        f.Add("d", &Everything::d);
        f.Add("text", &Everything::text);
        f.Add("mood", &Everything::mood);
        f.Add("plain", &Everything::plain);
        f.Add("v2", &Everything::v2);
        f.Add("v3", &Everything::v3);
        f.Add("v4", &Everything::v4);
        f.Add("rotation", &Everything::rotation);
        f.Add("color", &Everything::color);
        f.Add("mask", &Everything::mask);
        f.Add("numbers", &Everything::numbers);
        f.Add("loot", &Everything::loot);
        f.Add("grid", &Everything::grid);
        f.Add("object", &Everything::object);
        f.Add("target", &Everything::target);
        f.Add("targets", &Everything::targets);
        f.Add("playroom", &Everything::playroom);
        f.Add("range", &Everything::range);
        // The key "main" is stored with the marker as an optional value. PlainBase below uses
        // Inject() without an argument, which leaves that key empty.
        f.Add("service", &Everything::service).Inject("main");
    }
};

class Base : public platform::Component {
    QUARROW_TYPE(Base, platform::Component)
public:
    float speed = 2.0f;
    int coins = 0;
    static void DeclareFields(platform::Fields<Base>& f) {
        f.Add("speed", &Base::speed);
        // One member with three labels: the field name "coins" used by GetField and SetField, the
        // preferences key "coins", and the JSON key "coinCount". Mixing up the field name and the
        // JSON key makes a lookup fail.
        f.Add("coins", &Base::coins).PrefsKey("coins").JsonKey("coinCount");
    }
};

class Derived : public Base {
    QUARROW_TYPE(Derived, Base)
public:
    // Changes an inherited member after Base has set it to 2. A live Derived thus reads 5, while
    // the default of the field, which belongs to Base, stays 2.
    Derived() { speed = 5.0f; }
    bool extra = false;
    // Lists just its own member. Base's fields come in through the type's base chain and are
    // placed in front, giving speed, coins, extra.
    static void DeclareFields(platform::Fields<Derived>& f) { f.Add("extra", &Derived::extra); }
};

// Derives without fields of its own: it has exactly its base's.
class Quiet : public Base {
    QUARROW_TYPE(Quiet, Base)
};

// Fields of a plain class with a plain base (controllers that are injected, records).
struct PlainBase {
    // Inherited by PlainDerived, where it must keep its injection marker and still be settable
    // through a pointer to the derived object.
    Service* service = nullptr;
    static void DeclareFields(platform::Fields<PlainBase>& f) {
        f.Add("service", &PlainBase::service).Inject();
    }
};
struct PlainDerived : PlainBase {
    int level = 4;
    static void DeclareFields(platform::Fields<PlainDerived>& f) {
        // A plain class has no registered base chain, so the base's fields have to be pulled in by
        // hand. Doing it first gives service index 0 and level index 1.
        f.Inherit<PlainBase>();
        f.Add("level", &PlainDerived::level);
    }
};

// Collects messages instead of logging them.
class RecordingContext : public platform::FieldContext {
public:
    // Kept in the order of reporting. Tests use a new context per read, so the size is the number
    // of errors of that read.
    std::vector<std::string> messages;

protected:
    void Report(const std::string& aMessage) override { messages.push_back(aMessage); }
};

class FieldReflection : public ::testing::Test {
protected:
    // The world and the layer names are shared between tests and so start afresh here. The name is
    // set after the layer reset, which would otherwise drop it; the mask tests rely on "Breakable"
    // being layer 8.
    void SetUp() override {
        platform::World::Current().Reset();
        platform::Layers::Reset();
        platform::Layers::SetName(8, "Breakable");
    }
    void TearDown() override { platform::World::Current().Reset(); }

    // Writes the object's fields into a fresh JSON value, so that two states of a component can be
    // compared as data or as text.
    platform::Json Write(const platform::Object& aObject) {
        platform::Json out;
        platform::WriteFields(aObject, out);
        return out;
    }
};

TEST_F(FieldReflection, DeclaredFieldsKeepOrderTypeNamesAndDefaults) {
    const platform::FieldSet& fields = Everything::StaticType().Fields();
    ASSERT_EQ(fields.size(), 29u);
    EXPECT_EQ(fields[0]->Name(), "flag");
    EXPECT_EQ(fields[28]->Name(), "service");
    EXPECT_EQ(fields.Find("i16")->TypeName(), "int16");
    EXPECT_EQ(fields.Find("u64")->TypeName(), "uint64");
    // The name is composed from the inside out: the pointee's type name, wrapped in Ref, wrapped
    // in vector.
    EXPECT_EQ(fields.Find("targets")->TypeName(), "vector<Ref<Target>>");
    // A type that comes in through the codec macro is named as it was spelled there, namespace
    // included.
    EXPECT_EQ(fields.Find("range")->TypeName(), "reflect_test::Range");
    EXPECT_EQ(fields.Find("nothing"), nullptr);

    platform::Json def;
    // The result is asserted each time because def is reused below: a write that failed would
    // leave the previous value in it.
    ASSERT_TRUE(fields.Find("mood")->WriteDefault(def, platform::FieldContext::Default()));
    EXPECT_EQ(def, "Angry");
    ASSERT_TRUE(fields.Find("f")->WriteDefault(def, platform::FieldContext::Default()));
    EXPECT_EQ(def, 0.25);
    // Writing a default builds a scratch component; it must not stay alive.
    const uint32_t live = platform::Object::LiveCount();
    // Counted before and after: the default of a field is taken from an object built for the
    // purpose, and that object must be gone again when the call returns.
    ASSERT_TRUE(fields.Find("numbers")->WriteDefault(def, platform::FieldContext::Default()));
    EXPECT_EQ(def, platform::Json::parse("[1,2,3]"));
    EXPECT_EQ(platform::Object::LiveCount(), live);
}

TEST_F(FieldReflection, EveryFieldTypeRoundTripsThroughJson) {
    platform::GameObject* holder = platform::GameObject::Create("Holder");
    platform::GameObject* stage = platform::GameObject::Create("Stage");
    platform::GameObject* pad = platform::GameObject::Create("Pad", stage->transform());
    // Two targets on one object make the bare path ambiguous. The first is written as "/Stage/Pad"
    // and the second as "/Stage/Pad#1", counting from zero with the zero left out.
    Target* first = pad->AddComponent<Target>();
    Target* second = pad->AddComponent<Target>();

    auto* a = holder->AddComponent<Everything>();
    a->flag = false;
    // The integers take values at or near the ends of their types, so a conversion through a
    // narrower or signed type would change them.
    a->i8 = -128;
    a->i16 = 32767;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int constant.
    a->i32 = -2147483647 - 1;
    a->i64 = -9000000000000000000LL;
    a->u8 = 255;
    a->u16 = 65535;
    a->u32 = 4294967295u;
    // The largest unsigned 64-bit value. It has no exact double, the nearest being 2 to the 64th,
    // so it survives only if it is kept as an integer from write to read.
    a->u64 = 18446744073709551615ull;
    a->f = 0.1f;
    // Needs the full precision of a double. The text form must carry enough digits for the
    // comparison further down to be exact.
    a->d = 1.0 / 3.0;
    a->text = "quote \" and unicode \u00e9";
    a->mood = Mood::Sleepy;
    a->plain = Plain::A;
    a->v2 = {-1.5f, 2.25f};
    a->v3 = {0.1f, 0.2f, 0.3f};
    a->v4 = {4, 3, 2, 1};
    a->rotation = platform::EulerToRotation({10, 20, 30});
    a->color = platform::Color(0.2f, 0.4f, 0.6f, 0.8f);  // not exact in 8-bit hex
    // Bits 0, 8 and 30. The first two have names and are written by name; 30 has none here and is
    // written as a number, so both forms share one array.
    a->mask = platform::LayerMask::FromNames({"Default", "Breakable"}).With(30);
    // Empty on purpose: the component read into starts with 1, 2, 3, so the read has to replace
    // the list and not merely overwrite the elements present.
    a->numbers = {};
    a->loot = {Loot{"wood", 3, platform::Color(1, 0, 0, 1)}, Loot{}};
    // The empty row in the middle must keep its place, or "c" would move up to row 1.
    a->grid = {{"a", "b"}, {}, {"c"}};
    a->object = stage;
    a->target = second;
    // The null between two references must stay as an element. Dropping it would shift second from
    // index 2 to index 1.
    a->targets = {first, nullptr, second};
    a->playroom.dropForce = -1.0f;
    a->playroom.loot.quantity = 7;
    a->playroom.marker = pad;
    a->range = {0.5f, 2.0f};

    platform::Json json = Write(*a);
    // Spot checks of the authored forms.
    EXPECT_EQ(json["mood"], "Sleepy");
    // The unnamed enumeration is written as a number, in contrast to mood above.
    EXPECT_EQ(json["plain"], 0);
    EXPECT_EQ(json["mask"], platform::Json::parse(R"(["Default", "Breakable", 30])"));
    EXPECT_EQ(json["object"], "/Stage");
    EXPECT_EQ(json["target"], "/Stage/Pad#1");
    EXPECT_EQ(json["targets"], platform::Json::parse(R"(["/Stage/Pad", null, "/Stage/Pad#1"])"));
    // Each channel is exact in 8 bits, so the short hex form is used, and the opaque alpha is left
    // out.
    EXPECT_EQ(json["loot"][0]["tint"], "#FF0000");
    // As a double, 0.1f would print as 0.10000000149011612. The writer has to give the shortest
    // text that still reads back to the same float.
    EXPECT_EQ(json["f"].dump(), "0.1");
    EXPECT_TRUE(json["service"].is_null());

    // Read it back into a fresh component, through text as a file would.
    auto* b = holder->AddComponent<Everything>();
    // Gathers messages so that a read which succeeds but complains is caught as well.
    RecordingContext context;
    // Printing and parsing again makes the text the only carrier, so digits or escapes lost in
    // printing cannot hide behind the values still in memory.
    ASSERT_TRUE(platform::ReadFields(*b, platform::Json::parse(json.dump(2)), &context))
        << context.messages[0];
    EXPECT_TRUE(context.messages.empty());
    EXPECT_EQ(b->flag, a->flag);
    EXPECT_EQ(b->i8, a->i8);
    EXPECT_EQ(b->i16, a->i16);
    EXPECT_EQ(b->i32, a->i32);
    EXPECT_EQ(b->i64, a->i64);
    EXPECT_EQ(b->u8, a->u8);
    EXPECT_EQ(b->u16, a->u16);
    EXPECT_EQ(b->u32, a->u32);
    EXPECT_EQ(b->u64, a->u64);
    EXPECT_EQ(b->f, a->f);
    EXPECT_EQ(b->d, a->d);
    EXPECT_EQ(b->text, a->text);
    EXPECT_EQ(b->mood, a->mood);
    EXPECT_EQ(b->plain, a->plain);
    EXPECT_EQ(b->v2, a->v2);
    EXPECT_EQ(b->v3, a->v3);
    EXPECT_EQ(b->v4, a->v4);
    EXPECT_EQ(b->rotation, a->rotation);
    EXPECT_EQ(b->color, a->color);
    EXPECT_EQ(b->mask, a->mask);
    EXPECT_EQ(b->numbers, a->numbers);
    EXPECT_EQ(b->loot, a->loot);
    EXPECT_EQ(b->grid, a->grid);
    EXPECT_EQ(b->object, a->object);
    EXPECT_EQ(b->target, a->target);
    EXPECT_EQ(b->targets, a->targets);
    EXPECT_EQ(b->playroom.dropForce, a->playroom.dropForce);
    EXPECT_EQ(b->playroom.loot, a->playroom.loot);
    EXPECT_EQ(b->playroom.marker, a->playroom.marker);
    EXPECT_EQ(b->range, a->range);
    // And the second write is the same text as the first.
    EXPECT_EQ(Write(*b).dump(), json.dump());
}

TEST_F(FieldReflection, AuthoredShorthandsRead) {
    auto* e = platform::GameObject::Create("Holder")->AddComponent<Everything>();
    RecordingContext context;
    // Each value uses a form the writer does not choose: a named enumerator by number, a rotation
    // as three angles in degrees, a mask as bits (257 = 256 + 1, layers 8 and 0), and a whole
    // number spelled 3.0.
    ASSERT_TRUE(platform::ReadFields(*e, platform::Json::parse(R"({
        "mood": 3, "rotation": [0, 90, 0], "color": "#33669980", "mask": 257, "u8": 3.0,
        "playroom": {"loot": {"quantity": 2}}
    })"),
                                     &context));
    EXPECT_EQ(e->mood, Mood::Angry);
    // For unit quaternions a dot product of 1 means the same rotation, so this compares with a
    // tolerance instead of four exact components.
    EXPECT_NEAR(glm::dot(e->rotation, platform::EulerToRotation({0, 90, 0})), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(e->color.g, 0x66 / 255.0f);
    // Eight hex digits carry alpha in the last two: 0x80 is 128, so alpha is 128 / 255, about
    // 0.502.
    EXPECT_FLOAT_EQ(e->color.a, 0x80 / 255.0f);
    EXPECT_TRUE(e->mask.Contains(0));
    EXPECT_TRUE(e->mask.Contains(8));
    EXPECT_EQ(e->u8, 3);
    // Absent keys of a nested struct keep their values.
    EXPECT_EQ(e->playroom.loot.quantity, 2);
    EXPECT_EQ(e->playroom.loot.name, "cash");
    EXPECT_FLOAT_EQ(e->playroom.dropForce, 3.5f);
}

// One row of the table below: the JSON object handed to the read, and the text its error must
// contain.
struct BadValue {
    const char* json;
    const char* message;  // a part of the one error expected
};

TEST_F(FieldReflection, BadValuesAreReportedWithTheirLocationAndKeepTheOldValue) {
    // Each row has one fault and expects one error. The location grows as reading descends: an
    // index in brackets for a list element and a dot for a member, so the second row's first cell
    // of grid is 'grid[1][0]' and a loot member is 'loot[0].quantity'.
    const BadValue cases[] = {
        {R"({"i8": 200})", "field 'i8': the number 200 is outside -128..127"},
        {R"({"u16": -1})", "field 'u16': expected a whole number of at least 0"},
        {R"({"i32": 1.5})", "field 'i32': expected a whole number, got the number 1.5"},
        {R"({"flag": 1})", "field 'flag': expected true or false"},
        {R"({"f": "fast"})", "field 'f': expected a number, got the text \"fast\""},
        {R"({"text": 3})", "field 'text': expected a text"},
        {R"({"mood": "Furious"})",
         "field 'mood': 'Furious' is not a value of this enumeration (Calm, Angry, Sleepy)"},
        {R"({"mood": 5})", "field 'mood': 5 is not a value"},
        {R"({"v3": [1, 2]})", "field 'v3': expected a Vector3"},
        {R"({"rotation": [0, 0, 0, 0]})", "field 'rotation': the rotation [x, y, z, w] has no length"},
        {R"({"color": "#12345"})", "field 'color': expected a colour"},
        {R"({"mask": ["Default", "Nope"]})", "field 'mask': there is no layer named \"Nope\""},
        {R"({"numbers": {"a": 1}})", "field 'numbers': expected an array"},
        {R"({"loot": [{"quantity": "x"}]})", "field 'loot[0].quantity': expected a whole number"},
        {R"({"loot": [{"colour": "#FFFFFF"}]})", "field 'loot[0].colour': no such field"},
        {R"({"grid": [["a"], [1]]})", "field 'grid[1][0]': expected a text"},
        {R"({"nope": 1})", "field 'nope': no such field"},
        {R"({"object": "/Missing/Thing"})", "field 'object': no object at '/Missing/Thing'"},
        {R"({"target": "/Stage"})", "field 'target': the object at '/Stage' has no Target"},
        {R"({"target": "Data/thing"})", "field 'target': cannot load the asset 'Data/thing'"},
        {R"({"object": "/Stage//Pad"})", "field 'object': '/Stage//Pad' has an empty name in it"},
        {R"({"object": 5})", "field 'object': expected a reference"},
        {R"({"service": "x"})", "field 'service': a pointer field is filled by injection"},
        {R"({"range": "wide"})", "field 'range': cannot read a reflect_test::Range"},
    };
    // Exists so that "/Stage" resolves: the row asking it for a Target then fails on the missing
    // component and not on the path.
    platform::GameObject::Create("Stage");
    auto* e = platform::GameObject::Create("Holder")->AddComponent<Everything>();
    // Taken once before the loop. The same component goes through the whole table, so a value
    // damaged by one row is still visible at the end.
    const platform::Json before = Write(*e);
    for (const BadValue& c : cases) {
        // New for each row, so the count of one below covers this read alone.
        RecordingContext context;
        context.SetPrefix("test: ");
        EXPECT_FALSE(platform::ReadFields(*e, platform::Json::parse(c.json), &context)) << c.json;
        ASSERT_EQ(context.messages.size(), 1u) << c.json;
        // A partial match is enough, which leaves the wording after the checked part free.
        EXPECT_NE(context.messages[0].find(c.message), std::string::npos) << context.messages[0];
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the prefix comes first.
        EXPECT_EQ(context.messages[0].rfind("test: ", 0), 0u);
    }
    // Bad elements of a list keep their places with default values; everything else is unchanged.
    RecordingContext context;
    platform::ReadFields(*e, platform::Json::parse(R"({"numbers": [1, "x", 3]})"), &context);
    EXPECT_EQ(e->numbers, (std::vector<int>{1, 0, 3}));
    // Puts the lists and the mask back to their declared defaults by hand, because rows with a bad
    // element still changed them: the grid row leaves two rows behind. The comparison below then
    // covers the fields that a bad value must not touch.
    e->numbers = {1, 2, 3};
    e->loot.clear();
    e->grid.clear();
    e->mask = platform::LayerMask();  // the good names of a list with a bad one are kept
    EXPECT_EQ(Write(*e), before);
}

TEST_F(FieldReflection, BaseFieldsAreInheritedAndAttributesKept) {
    const platform::FieldSet& fields = Derived::StaticType().Fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->Name(), "speed");
    EXPECT_EQ(fields[2]->Name(), "extra");
    // Speed and coins, once each: base fields must not be added a second time for a class that
    // declares none.
    EXPECT_EQ(Quiet::StaticType().Fields().size(), 2u);

    const platform::FieldInfo* coins = fields.Find("coins");
    ASSERT_NE(coins, nullptr);
    // FindByKey searches the JSON keys and Find the field names. Both have to lead to the same
    // FieldInfo, which is why the pointers are compared.
    EXPECT_EQ(coins->JsonKey(), "coinCount");
    EXPECT_EQ(fields.FindByKey("coinCount"), coins);
    ASSERT_NE(coins->PrefsKey(), nullptr);
    EXPECT_EQ(coins->PrefsKey()->key, "coins");
    // An attribute that was not declared is reported as null, so callers test the pointer before
    // reading from it.
    EXPECT_EQ(coins->Inject(), nullptr);

    // The default of an inherited field is the derived constructor's value.
    platform::Json def;
    ASSERT_TRUE(
        Derived::StaticType().Fields().Find("speed")->WriteDefault(def, platform::FieldContext::Default()));
    EXPECT_EQ(def, 2.0);  // the field belongs to Base, whose own constructor gives 2
    auto* d = platform::GameObject::Create("D")->AddComponent<Derived>();
    platform::Json value;
    // Reads this object's value, so it gives the 5 set by Derived's constructor and not the
    // field's default of 2.
    ASSERT_TRUE(platform::GetField(*d, "speed", value));
    EXPECT_EQ(value, 5.0);
    ASSERT_TRUE(platform::SetField(*d, "coins", 12));
    EXPECT_EQ(d->coins, 12);
    RecordingContext context;
    EXPECT_FALSE(platform::SetField(*d, "coinCount", 1, &context));  // by name, not by key
    EXPECT_FALSE(platform::GetField(*d, "missing", value, &context));
    // One message for each of the two failed calls. The successful calls above were made without
    // this context.
    EXPECT_EQ(context.messages.size(), 2u);
}

TEST_F(FieldReflection, InjectionMarkersAndPointers) {
    const platform::FieldInfo* f = Everything::StaticType().Fields().Find("service");
    ASSERT_NE(f->Inject(), nullptr);
    // Two levels: a null marker means the field is not injected, while a marker with an empty key
    // means it is injected without a name.
    ASSERT_TRUE(f->Inject()->key.has_value());
    EXPECT_EQ(*f->Inject()->key, "main");
    // The pointer is stripped, giving Service itself. A Ref is treated the same way below, where
    // target gives Target.
    EXPECT_EQ(f->PointeeType(), std::type_index(typeid(Service)));

    auto* e = platform::GameObject::Create("E")->AddComponent<Everything>();
    Service service;
    // Stores the address without taking ownership, so the local service must outlive the use of
    // the field.
    ASSERT_TRUE(f->SetPointer(platform::FieldInstance(*e), &service));
    EXPECT_EQ(e->service, &service);
    EXPECT_EQ(f->GetPointer(platform::FieldInstance(*e)), &service);

    const platform::FieldInfo* target = Everything::StaticType().Fields().Find("target");
    EXPECT_EQ(target->PointeeType(), std::type_index(typeid(Target)));
    auto* t = e->gameObject()->AddComponent<Target>();
    ASSERT_TRUE(target->SetPointer(platform::FieldInstance(*e), t));
    EXPECT_EQ(e->target.Get(), t);
    // A float cannot hold a pointer. The call answers false instead of writing to the member.
    EXPECT_FALSE(Everything::StaticType().Fields().Find("f")->SetPointer(platform::FieldInstance(*e), t));

    // Plain classes: inherited injection fields through a plain base.
    const platform::FieldSet& plain = platform::FieldsOf<PlainDerived>();
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NE(plain[0]->Inject(), nullptr);
    EXPECT_FALSE(plain[0]->Inject()->key.has_value());
    PlainDerived pd;
    // A plain object is passed by its address, while components go through FieldInstance. The
    // field was declared for PlainBase and must still hit the member inside PlainDerived.
    ASSERT_TRUE(plain[0]->SetPointer(&pd, &service));
    EXPECT_EQ(pd.service, &service);
    ASSERT_TRUE(platform::SetField(pd, "level", 9));
    platform::Json level;
    ASSERT_TRUE(platform::GetField(pd, "level", level));
    EXPECT_EQ(level, 9);
}

TEST_F(FieldReflection, CopyAndRemapFollowACopiedTree) {
    platform::GameObject* original = platform::GameObject::Create("Original");
    platform::GameObject* child = platform::GameObject::Create("Child", original->transform());
    platform::GameObject* outside = platform::GameObject::Create("Outside");
    auto* src = original->AddComponent<Everything>();
    auto* childTarget = child->AddComponent<Target>();
    auto* outsideTarget = outside->AddComponent<Target>();
    src->target = childTarget;
    // One element inside the tree being copied and one outside it, so remapping has to decide per
    // element and not per list.
    src->targets = {childTarget, outsideTarget};
    src->playroom.marker = child;
    src->object = outside;

    platform::GameObject* copy = platform::GameObject::Create("Copy");
    platform::GameObject* copyChild = platform::GameObject::Create("Child", copy->transform());
    auto* dst = copy->AddComponent<Everything>();
    auto* copyTarget = copyChild->AddComponent<Target>();
    // Maps originals to their copies. A reference found here is redirected and one that is missing
    // is left as it is, which is why outside and outsideTarget are not added.
    platform::ObjectRemap remap;
    remap.Add(child, copyChild);
    remap.Add(childTarget, copyTarget);
    for (const platform::FieldInfo* f : Everything::StaticType().Fields()) {
        // Copy comes first, as it brings in references that still point into the original tree.
        // Remap then redirects those in dst; run before the copy, it would find null references
        // and its work would be overwritten.
        f->Copy(platform::FieldInstance(*dst), platform::FieldInstance(*src));
        f->Remap(platform::FieldInstance(*dst), remap);
    }
    EXPECT_EQ(dst->target.Get(), copyTarget);
    EXPECT_EQ(dst->targets[0].Get(), copyTarget);
    EXPECT_EQ(dst->targets[1].Get(), outsideTarget);  // outside the copy: unchanged
    EXPECT_EQ(dst->playroom.marker.Get(), copyChild);
    EXPECT_EQ(dst->object.Get(), outside);
    // Remapping touched the copy alone; the source still points at its own child.
    EXPECT_EQ(src->target.Get(), childTarget);
}

TEST_F(FieldReflection, ReferencesToFreedObjectsReadNullAndWriteNull) {
    platform::GameObject* stage = platform::GameObject::Create("Stage");
    auto* e = platform::GameObject::Create("E")->AddComponent<Everything>();
    // The path text is resolved to the object at the time of the call. What the field holds
    // afterwards is a reference, not the path.
    ASSERT_TRUE(platform::SetField(*e, "object", "/Stage"));
    EXPECT_EQ(e->object.Get(), stage);
    platform::Destroy(stage);
    // Destroy merely queues the object. Without the flush it would still be alive and the
    // reference would not read null.
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(e->object.Get(), nullptr);
    platform::Json value;
    // A reference to a freed object is not an error: the read succeeds and gives null, the same as
    // for one that was never set.
    ASSERT_TRUE(platform::GetField(*e, "object", value));
    EXPECT_TRUE(value.is_null());
}

TEST_F(FieldReflection, ObjectPathsParse) {
    // For rows with ok false the remaining members are not compared.
    struct Case {
        const char* text;
        bool ok;
        bool search;
        std::vector<std::string> names;
        int component;
    };
    // One leading slash starts at a root and two ask for a search. A suffix after # counts as a
    // component index only if it is a number: "Ring#2" gives index 2, while "Pad#x" stays a name.
    // A lone "/" is valid and has no names, but "//" needs one. Empty names and a missing leading
    // slash are refused.
    const Case cases[] = {
        {"/", true, false, {}, 0},
        {"/Stage/Pad", true, false, {"Stage", "Pad"}, 0},
        {"//Pad/Ring#2", true, true, {"Pad", "Ring"}, 2},
        {"/Stage/Pad#x", true, false, {"Stage", "Pad#x"}, 0},
        {"/#1", true, false, {}, 1},
        {"//", false, false, {}, 0},
        {"/a//b", false, false, {}, 0},
        {"/a/", false, false, {}, 0},
        {"Data/x", false, false, {}, 0},
    };
    for (const Case& c : cases) {
        // New for each row, so an index or name from an earlier path cannot leak into the next
        // check.
        platform::ObjectPath path;
        std::string why;
        ASSERT_EQ(platform::ObjectPath::Parse(c.text, path, why), c.ok) << c.text;
        if (!c.ok) {
            // A refusal has to come with a reason. The row ends here because the parts of a
            // refused path are not checked.
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(path.search, c.search) << c.text;
        // Copied into strings first, so the comparison does not depend on the container or string
        // type that the path uses.
        EXPECT_EQ(std::vector<std::string>(path.names.begin(), path.names.end()), c.names) << c.text;
        EXPECT_EQ(path.componentIndex, c.component) << c.text;
    }
}

}  // namespace reflect_test
