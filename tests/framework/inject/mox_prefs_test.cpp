// The preference mapping: every stored type, defaults for missing keys, the number reader.
#include <gtest/gtest.h>

#include "framework/inject/mox_prefs.h"
#include "platform/prefs/prefs.h"

using moxwork::prefs::MoxPrefs;

namespace {

// Checks how a record's fields travel to and from the preference store through the keys given in
// DeclareFields. Serialize writes the marked fields, with flags as integers and vectors, lists,
// enums and 64-bit numbers as text, and Deserialize reads them back into a record that already
// holds values. A missing key leaves its field untouched, whereas a stored but malformed text
// yields a zero or identity value. The text parsers are also tested directly.
enum class Mode : int { Calm = 0, Busy = 1 };

}  // namespace

// Stands at global scope, so the anonymous namespace is closed before it and reopened after it.
// These names are what the store holds: Mode::Busy is saved as `Busy`, not as 1.
QUARROW_ENUM_NAMES(Mode, {Mode::Calm, "Calm"}, {Mode::Busy, "Busy"})

namespace {

// The defaults differ from the values the round trip stores, so a field that Deserialize skipped
// would be noticed.
struct Record {
    bool flag = true;
    int count = 0;
    float speed = 1.5f;
    std::string name = "guard";
    long long big = 0;
    platform::Vector2 spot{0, 0};
    platform::Vector3 place{0, 0, 0};
    platform::Quaternion turn = platform::IdentityRotation();
    Mode mode = Mode::Calm;
    std::vector<float> weights;
    std::vector<int> ids;
    int unmarked = 9;
    static void DeclareFields(platform::Fields<Record>& f) {
        f.Add("flag", &Record::flag).PrefsKey("flag");
        f.Add("count", &Record::count).PrefsKey("count");
        f.Add("speed", &Record::speed).PrefsKey("speed");
        f.Add("name", &Record::name).PrefsKey("name");
        f.Add("big", &Record::big).PrefsKey("big");
        f.Add("spot", &Record::spot).PrefsKey("spot");
        f.Add("place", &Record::place).PrefsKey("place");
        f.Add("turn", &Record::turn).PrefsKey("turn");
        f.Add("mode", &Record::mode).PrefsKey("mode");
        f.Add("weights", &Record::weights).PrefsKey("weights");
        f.Add("ids", &Record::ids).PrefsKey("ids");
        // Has no PrefsKey, so Serialize must not create an entry for it.
        f.Add("unmarked", &Record::unmarked);
    }
};

TEST(MoxPrefs, EveryTypeRoundTripsThroughTheStore) {
    platform::Prefs store("");
    Record r;
    r.flag = false;
    r.count = 42;
    r.speed = 0.25f;
    r.name = "warden";
    r.big = 1234567890123LL;
    r.spot = {1.5f, -2};
    r.place = {1, 2, 3};
    r.turn = platform::Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    r.mode = Mode::Busy;
    r.weights = {0.5f, 2};
    r.ids = {3, 4, 5};
    MoxPrefs::Serialize(r, &store);
    // The fallback of -1 tells a missing key apart from a stored false, which is 0.
    EXPECT_EQ(store.GetInt("flag", -1), 0);
    EXPECT_EQ(store.GetString("spot"), "1.5 -2");
    EXPECT_EQ(store.GetString("mode"), "Busy");
    EXPECT_EQ(store.GetString("ids"), "3 4 5");
    // 1234567890123 does not fit in 32 bits, so it is stored as text rather than as an int.
    EXPECT_EQ(store.GetString("big"), "1234567890123");
    EXPECT_FALSE(store.HasKey("unmarked"));

    Record back;
    MoxPrefs::Deserialize(back, &store);
    EXPECT_FALSE(back.flag);
    EXPECT_EQ(back.count, 42);
    EXPECT_FLOAT_EQ(back.speed, 0.25f);
    EXPECT_EQ(back.name, "warden");
    EXPECT_EQ(back.big, 1234567890123LL);
    EXPECT_EQ(back.spot, platform::Vector2(1.5f, -2));
    EXPECT_EQ(back.place, platform::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(back.turn.w, 0.5f);
    EXPECT_EQ(back.mode, Mode::Busy);
    EXPECT_EQ(back.weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(back.ids, (std::vector<int>{3, 4, 5}));
}

TEST(MoxPrefs, StoredValuesReadLikeTheGameExpects) {
    platform::Prefs store("");
    Record r;
    r.count = 7;
    MoxPrefs::Deserialize(r, &store);  // empty store: fields keep their values
    EXPECT_EQ(r.count, 7);
    EXPECT_TRUE(r.flag);
    store.SetInt("flag", 5);
    store.SetString("spot", "3");
    store.SetString("ids", "1 x 2");
    MoxPrefs::Deserialize(r, &store);
    EXPECT_TRUE(r.flag);                         // any positive value is true
    EXPECT_EQ(r.spot, platform::Vector2(0, 0));  // one part: the zero vector
    // An unreadable part becomes 0 instead of being dropped, so later numbers keep their
    // positions.
    EXPECT_EQ(r.ids, (std::vector<int>{1, 0, 2}));
    store.SetInt("flag", 0);
    MoxPrefs::Deserialize(r, &store);
    EXPECT_FALSE(r.flag);
}

TEST(MoxPrefs, ParseFloatCases) {
    struct Case {
        const char* text;
        float value;
    };
    // A comma counts as the decimal point, a trailing minus negates (`3-` is -3) and a leading
    // currency sign is skipped. Exponents and a second point make the whole text read as 0, not
    // just its tail.
    const Case cases[] = {{"1.5", 1.5f}, {"1,5", 1.5f}, {"  -2.25 ", -2.25f}, {"3-", -3.0f}, {"+4", 4.0f},
                          {"$7", 7.0f},  {"abc", 0.0f}, {"1e5", 0.0f},        {"", 0.0f},    {"1.2.3", 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MoxPrefs::ParseFloat(c.text), c.value) << c.text;
    // Two parts are too few for a rotation, so the fallback is identity rather than four zeros.
    EXPECT_EQ(MoxPrefs::StrToQuat("1 2"), platform::IdentityRotation());
    EXPECT_EQ(MoxPrefs::StrToVec3(MoxPrefs::Vec3ToStr({1.25f, 0, -3})), platform::Vector3(1.25f, 0, -3));
}

}  // namespace
