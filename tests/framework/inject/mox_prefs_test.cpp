// The preference mapping: every stored type, defaults for missing keys, the number reader.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "framework/inject/mox_prefs.h"
#include "platform/prefs/prefs.h"

using moxwork::prefs::MoxPrefs;

namespace {

// Round-trips structs through a platform::Prefs store: MoxPrefs::Serialize writes the marked
// fields of one instance and MoxPrefs::Deserialize reads them into another. Record and Extremes
// list their fields in DeclareFields, and the PrefsKey given there is the key the store holds the
// value under. The reading side starts from a default-constructed instance, so a field that was
// not carried over shows up as its default. The later tests put raw values straight into the
// store, or call the text converters without any store.
enum class Mode : int { Calm = 0, Busy = 1 };

}  // namespace

// These names are the stored form of a Mode: the first test expects the text "Busy" under "mode",
// not the number 1.
QUARROW_ENUM_NAMES(Mode, {Mode::Calm, "Calm"}, {Mode::Busy, "Busy"})

namespace {

// Each marked field has a default that differs from the value the round trip writes, for example
// true against false for flag, so a field skipped on reading cannot pass by chance.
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
        // Added without a PrefsKey, which keeps the field out of the store; the round trip checks
        // that no key "unmarked" appears.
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
    // Larger than 32 bits can hold (the unsigned limit is 4294967295), so any narrowing on the way
    // would change it. The store keeps it as text.
    r.big = 1234567890123LL;
    r.spot = {1.5f, -2};
    r.place = {1, 2, 3};
    // Four halves give length 1 (4 * 0.25), so this is a proper rotation, and its w of 0.5 differs
    // from the identity's 1.
    r.turn = platform::Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    r.mode = Mode::Busy;
    r.weights = {0.5f, 2};
    r.ids = {3, 4, 5};
    MoxPrefs::Serialize(r, &store);
    // The fallback of -1 separates a stored false, which is 0, from a missing key.
    EXPECT_EQ(store.GetInt("flag", -1), 0);
    EXPECT_EQ(store.GetString("spot"), "1.5 -2");
    EXPECT_EQ(store.GetString("mode"), "Busy");
    EXPECT_EQ(store.GetString("ids"), "3 4 5");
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
    // The extra parentheses keep the comma in the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(back.weights, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(back.ids, (std::vector<int>{3, 4, 5}));
}

// Every stored type reads back what was written, for values whose shortest text needs an exponent, for
// the special values where the type allows them, and for colours with and without alpha.
struct Extremes {
    float speed = 0.0f;
    platform::Vector2 spot{0, 0};
    platform::Vector3 place{0, 0, 0};
    platform::Quaternion turn = platform::IdentityRotation();
    platform::Color tint{0, 0, 0, 0};
    std::vector<float> weights;
    static void DeclareFields(platform::Fields<Extremes>& f) {
        f.Add("speed", &Extremes::speed).PrefsKey("speed");
        f.Add("spot", &Extremes::spot).PrefsKey("spot");
        f.Add("place", &Extremes::place).PrefsKey("place");
        f.Add("turn", &Extremes::turn).PrefsKey("turn");
        f.Add("tint", &Extremes::tint).PrefsKey("tint");
        f.Add("weights", &Extremes::weights).PrefsKey("weights");
    }
};

// Plain == does not fit here: it calls two NaNs different and calls -0.0f equal to 0.0f. NaNs of
// any bit pattern match each other, and everything else must match bit for bit, so a lost minus
// sign on zero is noticed.
bool SameFloat(float aA, float aB) {
    return (std::isnan(aA) && std::isnan(aB)) || std::bit_cast<uint32_t>(aA) == std::bit_cast<uint32_t>(aB);
}

TEST(MoxPrefs, EveryTypeRoundTripsAnyValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Covers very small and very large magnitudes, the smallest normal float (1.17549435e-38f), a
    // negative zero, and 0.1f and 123456.789f, which binary floats can only approximate and whose
    // text therefore needs enough digits.
    const float values[] = {1e-05f, 1e+20f, -3.4e38f, 1.17549435e-38f, 0.1f, -0.0f, 123456.789f,
                            nan,    inf,    -inf};
    for (float v : values) {
        platform::Prefs store("");
        Extremes out;
        out.speed = v;
        // The value under test stands first here and in the middle of place, beside fixed
        // neighbours. Text split at the wrong spot would disturb the neighbour as well as the
        // value.
        out.spot = {v, 2.5f};
        out.place = {-1.0f, v, 1e-05f};
        out.weights = {v, 1e+20f, 0.5f};
        MoxPrefs::Serialize(out, &store);
        Extremes back;
        MoxPrefs::Deserialize(back, &store);
        // The two vector checks stand before the skip for infinities, because vector parts must
        // carry inf and -inf too.
        EXPECT_TRUE(SameFloat(back.spot.x, v) && back.spot.y == 2.5f)
            << v << " in " << store.GetString("spot");
        EXPECT_TRUE(SameFloat(back.place.y, v) && back.place.z == 1e-05f)
            << v << " in " << store.GetString("place");
        // Float fields refuse infinities (the field codec reads only finite floats); all else comes back.
        if (std::isinf(v)) continue;
        EXPECT_TRUE(SameFloat(back.speed, v)) << v << " as a float: " << back.speed;
        // Fatal on purpose: the next lines index the vector, which must not happen if fewer
        // elements came back.
        ASSERT_EQ(back.weights.size(), 3u) << store.GetString("weights");
        EXPECT_TRUE(SameFloat(back.weights[0], v) && back.weights[1] == 1e+20f)
            << v << " in " << store.GetString("weights");
    }
    // A rotation must have a length, so only finite components apply there.
    platform::Prefs store("");
    Extremes out;
    // The squares add up to 0.36 + 0.64 + 1e-10, so the length is 1 within float precision, while
    // the tiny component still tests small magnitudes.
    out.turn = platform::Quaternion(0.6f, 1e-05f, 0.8f, 0.0f);
    MoxPrefs::Serialize(out, &store);
    Extremes back;
    MoxPrefs::Deserialize(back, &store);
    EXPECT_EQ(back.turn, out.turn) << store.GetString("turn");

    // Colours keep every byte-exact channel, alpha included.
    const platform::Color colours[] = {{0, 0, 0, 1},
                                       {1, 1, 1, 1},
                                       {51 / 255.0f, 102 / 255.0f, 204 / 255.0f, 1},
                                       {1, 0, 0, 0},
                                       {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 128 / 255.0f}};
    for (const platform::Color& c : colours) {
        platform::Prefs colourStore("");
        Extremes tinted;
        tinted.tint = c;
        MoxPrefs::Serialize(tinted, &colourStore);
        Extremes read;
        MoxPrefs::Deserialize(read, &colourStore);
        EXPECT_EQ(read.tint, c) << colourStore.GetString("tint");
    }
}

TEST(MoxPrefs, StoredValuesReadLikeTheGameExpects) {
    platform::Prefs store("");
    Record r;
    // Not the default of 0, so finding 7 afterwards shows that a missing key leaves the field
    // alone instead of resetting it.
    r.count = 7;
    MoxPrefs::Deserialize(r, &store);  // empty store: fields keep their values
    EXPECT_EQ(r.count, 7);
    EXPECT_TRUE(r.flag);
    store.SetInt("flag", 5);
    store.SetString("spot", "3");
    // The unreadable middle part becomes 0 and keeps its place, so the list still has three
    // elements.
    store.SetString("ids", "1 x 2");
    MoxPrefs::Deserialize(r, &store);
    EXPECT_TRUE(r.flag);                         // any positive value is true
    EXPECT_EQ(r.spot, platform::Vector2(0, 0));  // one part: the zero vector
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
    // A comma works as a decimal point, outer blanks and a currency sign are ignored, and the
    // minus may trail, so "3-" is -3. Text that does not fit, such as letters, an exponent or a
    // second point, gives 0 and no error.
    const Case cases[] = {{"1.5", 1.5f}, {"1,5", 1.5f}, {"  -2.25 ", -2.25f}, {"3-", -3.0f}, {"+4", 4.0f},
                          {"$7", 7.0f},  {"abc", 0.0f}, {"1e5", 0.0f},        {"", 0.0f},    {"1.2.3", 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MoxPrefs::ParseFloat(c.text), c.value) << c.text;
    // Too few parts give the identity rotation, not four zeros, which would be no rotation at all.
    EXPECT_EQ(MoxPrefs::StrToQuat("1 2"), platform::IdentityRotation());
    EXPECT_EQ(MoxPrefs::StrToVec3(MoxPrefs::Vec3ToStr({1.25f, 0, -3})), platform::Vector3(1.25f, 0, -3));
}

}  // namespace
