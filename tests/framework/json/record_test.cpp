// The record mapping: records list their marked fields; Serialize / Deserialize convert them.
#include <gtest/gtest.h>

#include "framework/json/mox_json.h"
#include "platform/core/enum_names.h"
#include "platform/core/layers.h"

namespace moxwork::json::test {

// The values have a gap on purpose of telling apart number and position: Sleepy is third in the
// list but has the value 5.
enum class Mood : int { Calm = 0, Angry = 1, Sleepy = 5 };
enum class Plain : int { A = 0, B = 3 };  // no names declared

}  // namespace moxwork::json::test

// The names are declared outside the namespace, hence the full qualification, and ahead of the
// record that maps a Mood field.
QUARROW_ENUM_NAMES(moxwork::json::test::Mood, {moxwork::json::test::Mood::Calm, "Calm"},
                   {moxwork::json::test::Mood::Angry, "Angry"}, {moxwork::json::test::Mood::Sleepy, "Sleepy"})

namespace moxwork::json::test {
namespace {

struct Record {
    bool active = false;
    platform::Vector2 v2{0.0f};
    platform::Vector3 v3{0.0f};
    platform::Quaternion rotation = platform::IdentityRotation();
    platform::Color tint{0, 0, 0, 0};
    Mood mood = Mood::Calm;
    Plain plain = Plain::A;
    int layers = 0;
    std::vector<float> weights;
    std::vector<int> counts;
    std::string name;
    int count = 0;
    float speed = 0.0f;
    int unmarked = 77;  // not listed: never written or read

    // The order of these calls is the order of the members in the written object, and each key is
    // the name used in the text. A new member stays out of the document until it is listed here.
    static void DeclareJsonFields(JsonFields<Record>& aFields) {
        aFields.Field("active", &Record::active);
        aFields.Field("v2", &Record::v2);
        aFields.Field("v3", &Record::v3);
        aFields.Field("rotation", &Record::rotation);
        aFields.Field("tint", &Record::tint);
        aFields.Field("mood", &Record::mood);
        aFields.Field("plain", &Record::plain);
        // The mask is an int like count, so its type alone cannot select the conversion. LayerMask
        // writes it as an array of layer names, where Field would give a number.
        aFields.LayerMask("layers", &Record::layers);
        aFields.Field("weights", &Record::weights);
        aFields.Field("counts", &Record::counts);
        aFields.Field("name", &Record::name);
        aFields.Field("count", &Record::count);
        aFields.Field("speed", &Record::speed);
    }
};

// Every listed field differs from its default, so one that is lost on the way shows up in a
// comparison. The fractions, such as 0.25 and 4.5, are exact in binary, which lets the tests
// compare floats for equality after a trip through text.
Record Filled() {
    Record r;
    r.active = true;
    r.v2 = {1.5f, -2};
    r.v3 = {1, 2, 3};
    r.rotation = platform::Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    r.tint = {1, 0, 0, 1};
    r.mood = Mood::Sleepy;
    r.plain = Plain::B;
    r.layers = (1 << 0) | (1 << 3) | (1 << 4);  // layer 3 has no name
    r.weights = {0.25f, 1};
    r.counts = {3, -1, 0};
    r.name = "Bob \"the\" builder";
    r.count = 12;
    r.speed = 4.5f;
    r.unmarked = 5;
    return r;
}

TEST(MoxJSONRecords, SerializeWritesTheMarkedFieldsInOrder) {
    // Layer names are shared state, so they are reset before the mask is converted; the names
    // Default and Water expected below depend on it.
    platform::Layers::Reset();
    // The mask is 1 + 8 + 16, and bit 3 yields no entry. In weights, 0.25 is quoted but 1 is bare,
    // because its text is a plain integer. The tint 1, 0, 0, 1 becomes the byte pairs FF, 00, 00,
    // FF.
    const MoxJSONHandle doc = MoxJSON::Serialize(Filled());
    EXPECT_EQ(
        doc.ToString(),
        "{ \"active\": \"True\", \"v2\": \"1.5 -2\", \"v3\": \"1 2 3\", \"rotation\": \"0.5 0.5 0.5 0.5\", "
        "\"tint\": \"FF0000FF\", \"mood\": \"Sleepy\", \"plain\": 3, \"layers\": [ \"Default\", \"Water\" ], "
        "\"weights\": [ \"0.25\", 1 ], \"counts\": [ 3, -1, 0 ], \"name\": \"Bob \\\"the\\\" builder\", "
        "\"count\": 12, \"speed\": \"4.5\" }");
    const auto& attributes = MoxJSON::FieldsOf<Record>().Attributes();
    ASSERT_EQ(attributes.size(), 13u);
    EXPECT_EQ(attributes.front().Key, "active");
}

TEST(MoxJSONRecords, DeserializeReadsThemBack) {
    platform::Layers::Reset();
    const Record source = Filled();
    // Through the text form, as a document on disk would come.
    const MoxJSONHandle doc = MoxJSON::Parse(MoxJSON::Serialize(source).ToString());
    Record r;
    // Deserialize fills the record it is given and returns a reference to that same object, not a
    // copy.
    Record& same = MoxJSON::Deserialize(doc, r);
    EXPECT_EQ(&same, &r);
    EXPECT_TRUE(r.active);
    EXPECT_EQ(r.v2, source.v2);
    EXPECT_EQ(r.v3, source.v3);
    EXPECT_EQ(r.rotation, source.rotation);
    EXPECT_EQ(r.tint, source.tint);
    EXPECT_EQ(r.mood, Mood::Sleepy);
    EXPECT_EQ(r.plain, Plain::B);
    EXPECT_EQ(r.layers, (1 << 0) | (1 << 4));  // the unnamed layer is not kept
    EXPECT_EQ(r.weights, source.weights);
    EXPECT_EQ(r.counts, source.counts);
    EXPECT_EQ(r.name, source.name);
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.speed, 4.5f);
    // The default 77 is still there although the source held 5, so the unlisted member was neither
    // written nor read.
    EXPECT_EQ(r.unmarked, 77);
}

// The record starts out filled, so a field that reads as its default was really overwritten. The
// document changes as well: twelve members join the one that was given, which makes 13, and the
// missing list is added as an array.
TEST(MoxJSONRecords, MissingMembersReadAsDefaultsAndJoinTheObject) {
    Record r = Filled();
    MoxJSONHandle doc = MoxJSON::Parse("{ \"count\": 3 }");
    MoxJSON::Deserialize(doc, r);
    EXPECT_EQ(r.count, 3);
    EXPECT_FALSE(r.active);
    EXPECT_EQ(r.speed, 0.0f);
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.v3, platform::Vector3(0.0f));
    EXPECT_EQ(r.rotation, platform::IdentityRotation());
    EXPECT_TRUE(r.weights.empty());
    EXPECT_EQ(r.layers, 0);
    // An enumeration whose text names no value keeps its value.
    EXPECT_EQ(r.mood, Mood::Sleepy);
    EXPECT_EQ(r.plain, Plain::B);
    EXPECT_EQ(doc.NumChildren(), 13);
    EXPECT_TRUE(doc["weights"].IsArray());
}

// A member that is present but of the wrong kind differs from a missing one: weights given as text
// and layers given as a number leave the old contents, where absence would have cleared them.
TEST(MoxJSONRecords, FieldsThatDoNotConvertKeepTheirValue) {
    Record r = Filled();
    MoxJSON::Deserialize(MoxJSON::Parse("{ \"mood\": \"Furious\", \"weights\": \"1 2\", \"layers\": 5 }"), r);
    EXPECT_EQ(r.mood, Mood::Sleepy);
    EXPECT_EQ(r.weights, Filled().weights);
    EXPECT_EQ(r.layers, Filled().layers);

    // Something that is not an object has no members: nothing changes, nothing is added.
    Record s = Filled();
    // Three inputs without members: a data item, a null handle and the lookup of a key that does
    // not exist. The last one must not add that key to its parent. Comparing the serialized forms
    // covers all listed fields at once.
    MoxJSON::Deserialize(MoxJSONData::Create(5), s);
    MoxJSON::Deserialize(MoxJSONHandle(), s);
    MoxJSONHandle parent = MoxJSONObject::Create();
    MoxJSON::Deserialize(parent["missing"], s);
    EXPECT_EQ(MoxJSON::Serialize(s).ToString(), MoxJSON::Serialize(Filled()).ToString());
    EXPECT_EQ(parent.NumChildren(), 0);
}

// A number is accepted bare or quoted, so "3" selects B even though Plain has no names. The second
// document sets mood to 5 while the record holds Angry, which makes the change visible.
TEST(MoxJSONRecords, EnumerationsReadByNameOrNumber) {
    Record r;
    MoxJSON::Deserialize(MoxJSON::Parse("{ \"mood\": \"Angry\", \"plain\": \"3\" }"), r);
    EXPECT_EQ(r.mood, Mood::Angry);
    EXPECT_EQ(r.plain, Plain::B);
    MoxJSON::Deserialize(MoxJSON::Parse("{ \"mood\": 5 }"), r);
    EXPECT_EQ(r.mood, Mood::Sleepy);
}

}  // namespace
}  // namespace moxwork::json::test
