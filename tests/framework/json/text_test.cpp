// Scalar text conversions: the rules behind the typed accessors, the printers and the binary tags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "framework/json/mox_json_text.h"

namespace moxwork::json {
namespace {

// Feeds tables of input text through MoxJSONText's static functions and compares the results with
// literal expectations, so each row states one rule of the format. Writers are also paired with
// their readers: floats, doubles and a colour are turned into text and read back, which means both
// directions have to change together. The typed readers have no error result and hand back a
// fallback such as 0, false or the identity rotation, so a row expecting that fallback for odd
// text is a rejection case. Loops stream the input into the assertion to name the failing row.
TEST(MoxJSONText, IntReading) {
    struct Case {
        const char* text;
        int value;
        bool isInt;
    };
    // Outer white space, one leading sign and leading zeros are accepted. A second sign, an inner
    // space, a fraction or an exponent rejects the whole text; there is no partial read, so "1 2"
    // is not 1.
    const Case cases[] = {
        {"42", 42, true},
        {"-7", -7, true},
        {"  12  ", 12, true},
        {"+5", 5, true},
        {"\t-3\n", -3, true},
        {"007", 7, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", std::numeric_limits<int>::min(), true},
        {"2147483648", 0, false},
        {"1.5", 0, false},
        {"", 0, false},
        {"abc", 0, false},
        {"+-1", 0, false},
        {"- 1", 0, false},
        {"1 2", 0, false},
        {"1e3", 0, false},
    };
    for (const Case& c : cases) {
        int v = 99;
        EXPECT_EQ(MoxJSONText::TryParseInt(c.text, v), c.isInt) << c.text;
        // ParseInt cannot report failure, so "2147483648", one past the int maximum, must read as
        // 0 rather than wrap or clamp. Only TryParseInt can tell that apart from a real "0".
        EXPECT_EQ(MoxJSONText::ParseInt(c.text), c.value) << c.text;
    }
}

TEST(MoxJSONText, CanonicalIntsAreExactlyWhatTheSetterWrites) {
    for (const char* yes : {"0", "42", "-7", "2147483647", "-2147483648"}) {
        EXPECT_TRUE(MoxJSONText::IsCanonicalInt(yes)) << yes;
    }
    // Readable is not the same as canonical: "007", "+5" and " 5" parse as integers, but writing
    // those values gives "7" and "5", so the text would not survive a rewrite. "-0" fails
    // likewise, since the integer 0 has no sign.
    for (const char* no : {"", "007", "+5", " 5", "5 ", "-0", "1.5", "True", "2147483648", "00"}) {
        EXPECT_FALSE(MoxJSONText::IsCanonicalInt(no)) << no;
    }
}

TEST(MoxJSONText, FloatReadingAcceptsEitherSeparatorAndTheUsualMarks) {
    struct Case {
        const char* text;
        double value;
    };
    // A comma counts as the decimal separator, not as a thousands mark. That makes "1,5" equal
    // 1.5, while "1,000.5" holds two separators and is rejected to 0. One currency mark may stand
    // on either side, and a minus may trail, so "3-" is -3.
    const Case cases[] = {
        {"1.5", 1.5},  {"1,5", 1.5}, {" -2.25 ", -2.25}, {"3-", -3},   {"+4", 4},     {"$5", 5},
        {"5$", 5},     {"-$6", -6},  {".5", 0.5},        {"5.", 5},    {"1e3", 1000}, {"2.5E-1", 0.25},
        {"1e+2", 100}, {"", 0},      {"abc", 0},         {"1.2.3", 0}, {"(5)", 0},    {"1,000.5", 0},
        {".", 0},      {"e5", 0},    {"1e", 0},          {"--1", 0},   {"1 2", 0},    {"0x10", 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(MoxJSONText::ParseDouble(c.text), c.value) << c.text;
        EXPECT_FLOAT_EQ(MoxJSONText::ParseFloat(c.text), static_cast<float>(c.value)) << c.text;
    }
}

TEST(MoxJSONText, OutOfRangeNumbersReadAsInfinityOrZero) {
    // The largest float is about 3.4e38, so 1e39 overflows to infinity with its sign kept, while
    // 1e-60 lies below the smallest denormal and becomes 0.
    EXPECT_EQ(MoxJSONText::ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(MoxJSONText::ParseFloat("-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(MoxJSONText::ParseFloat("1e-60"), 0.0f);
    EXPECT_EQ(MoxJSONText::ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    // These exponents do not fit a 32-bit int, so a reader must not overflow while collecting the
    // digits. A zero mantissa also has to win over a huge positive exponent: the result is 0, not
    // infinity.
    EXPECT_EQ(MoxJSONText::ParseDouble("0.0000e999999999999999"), 0.0);
    EXPECT_EQ(MoxJSONText::ParseDouble("1e-999999999999999"), 0.0);
}

TEST(MoxJSONText, FloatTextIsPlainAndShortest) {
    struct Case {
        float value;
        const char* text;
    };
    // Shortest means the fewest digits that still read back as the same float: a third needs
    // eight, "0.33333334", while 0.1f needs one. Large and small values are written out in full
    // instead of with an exponent, and negative zero keeps its sign.
    const Case cases[] = {
        {0.0f, "0"},
        {1.5f, "1.5"},
        {1.25f, "1.25"},
        {-7.0f, "-7"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {1e7f, "10000000"},
        {0.00001f, "0.00001"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoxJSONText::FloatText(c.value), c.text);
    EXPECT_EQ(MoxJSONText::DoubleText(0.1), "0.1");
    EXPECT_EQ(MoxJSONText::DoubleText(1e21), "1000000000000000000000");
    // NaN compares unequal to itself, so these checks use isnan instead of EXPECT_EQ. The two
    // spellings show that case is ignored.
    EXPECT_TRUE(std::isnan(MoxJSONText::ParseFloat("NaN")));
    EXPECT_TRUE(std::isnan(MoxJSONText::ParseDouble("nan")));
    EXPECT_EQ(MoxJSONText::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

// Reinterprets a bit pattern as a floating-point value. memcpy avoids the undefined behaviour of a
// pointer cast, and since it copies sizeof(F) bytes, Bits must be at least as wide as F.
template <class F, class Bits>
F FromBits(Bits aBits) {
    F f;
    std::memcpy(&f, &aBits, sizeof(f));
    return f;
}

TEST(MoxJSONText, FloatsAndDoublesRoundTripExactly) {
    // The fixed seed repeats the same sequence on every run, so a failing value can be reproduced.
    std::mt19937_64 rng(1234);
    // min() is the smallest positive normal value, not the most negative one; that is lowest().
    // denorm_min() makes the longest run of leading zeros, because no exponent is written.
    const float floatEdges[] = {std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::epsilon()};
    for (float f : floatEdges)
        EXPECT_EQ(MoxJSONText::ParseFloat(MoxJSONText::FloatText(f)), f);
    // 0.1 + 0.2 is stored as 0.30000000000000004, which needs 17 significant digits; a writer that
    // stopped at 15 would give back 0.3, a different double.
    const double doubleEdges[] = {std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(), 0.1 + 0.2};
    for (double d : doubleEdges)
        EXPECT_EQ(MoxJSONText::ParseDouble(MoxJSONText::DoubleText(d)), d);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random values spread the samples over the whole exponent range,
        // including denormals and infinities, which a uniform range would hardly touch.
        const float f = FromBits<float>(static_cast<uint32_t>(rng()));
        const double d = FromBits<double>(static_cast<uint64_t>(rng()));
        // NaN patterns are left out because the equality check below could not hold for them.
        if (!std::isnan(f)) {
            const std::string text = MoxJSONText::FloatText(f);
            // Infinity may turn up here as well, and it passes because its text contains neither
            // letter.
            ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
            ASSERT_EQ(MoxJSONText::ParseFloat(text), f) << text;
        }
        if (!std::isnan(d)) {
            ASSERT_EQ(MoxJSONText::ParseDouble(MoxJSONText::DoubleText(d)), d);
        }
    }
}

TEST(MoxJSONText, Bools) {
    for (const char* yes : {"true", "True", "TRUE", " tRuE\t"})
        EXPECT_TRUE(MoxJSONText::ParseBool(yes)) << yes;
    // Only the word itself counts, in any case and with outer white space ignored. "1" and "yes"
    // are false, so a flag stored as the number 1 has to be read as an int.
    for (const char* no : {"", "1", "yes", "False", "true1", "t rue"})
        EXPECT_FALSE(MoxJSONText::ParseBool(no)) << no;
    EXPECT_EQ(MoxJSONText::BoolText(true), "True");
    EXPECT_EQ(MoxJSONText::BoolText(false), "False");
}

TEST(MoxJSONText, VectorsAndRotations) {
    EXPECT_EQ(MoxJSONText::Vector2Text({1.5f, -2.0f}), "1.5 -2");
    EXPECT_EQ(MoxJSONText::Vector3Text({0.1f, 2.0f, 3.25f}), "0.1 2 3.25");
    // The constructor takes w first, while the text is ordered x y z w, so the leading 0.5 ends up
    // last.
    EXPECT_EQ(MoxJSONText::QuaternionText(platform::Quaternion(0.5f, 0.1f, 0.2f, 0.3f)), "0.1 0.2 0.3 0.5");

    EXPECT_EQ(MoxJSONText::ParseVector2("1.5 -2"), platform::Vector2(1.5f, -2.0f));
    // Parts beyond those needed are ignored. Too few parts discard the whole text, so "7" gives
    // the zero vector and not (7, 0).
    EXPECT_EQ(MoxJSONText::ParseVector2("1,5 2 9"), platform::Vector2(1.5f, 2.0f));
    EXPECT_EQ(MoxJSONText::ParseVector2("7"), platform::Vector2(0.0f));
    // Split at single spaces: a double space makes an empty part, which reads as 0.
    EXPECT_EQ(MoxJSONText::ParseVector2("1  2"), platform::Vector2(1.0f, 0.0f));
    EXPECT_EQ(MoxJSONText::ParseVector3("1 2 3"), platform::Vector3(1, 2, 3));
    EXPECT_EQ(MoxJSONText::ParseVector3("1 2"), platform::Vector3(0.0f));
    const platform::Quaternion q = MoxJSONText::ParseQuaternion("0.1 0.2 0.3 0.5");
    EXPECT_FLOAT_EQ(q.x, 0.1f);
    EXPECT_FLOAT_EQ(q.y, 0.2f);
    EXPECT_FLOAT_EQ(q.z, 0.3f);
    EXPECT_FLOAT_EQ(q.w, 0.5f);
    // The fallback is the identity rotation, because an all-zero quaternion would not be a
    // rotation.
    EXPECT_EQ(MoxJSONText::ParseQuaternion("1 2 3"), platform::IdentityRotation());
}

TEST(MoxJSONText, Colours) {
    // 0.5 * 255 is 127.5 and rounds up to 128, hex 80; truncating would write 7F.
    EXPECT_EQ(MoxJSONText::ColorText({1.0f, 0.0f, 0.5f, 1.0f}), "FF0080FF");
    struct Case {
        const char* text;
        platform::Color color;
    };
    // Six hex digits get full alpha, and eight carry their own. Any other hex length, such as
    // "FF00", gives all zeros including alpha. Four parts separated by spaces are channel values
    // from 0 to 1, not bytes.
    const Case cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"#00FF00", {0, 1, 0, 1}},
        {"0x#0000FF", {0, 0, 1, 1}},
        {"FF000080", {1, 0, 0, 128 / 255.0f}},  // what the setter writes reads back
        {"00ff00", {0, 1, 0, 1}},
        {"0.5 0.25 1 0", {0.5f, 0.25f, 1, 0}},
        {"0.5 x 1 0", {0.5f, 1, 1, 0}},  // a part that does not parse reads 1
        {"0.5 0.5", {0, 0, 0, 0}},
        {"FF00", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const platform::Color got = MoxJSONText::ParseColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.color.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.color.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.color.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.color.a) << c.text;
    }
    // Each channel is a whole number of 255ths (33, 66, 99 and CC in hex), so rounding to bytes
    // loses nothing. A channel of 0.5 would come back as 128/255.
    const platform::Color stored{51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f};
    EXPECT_EQ(MoxJSONText::ParseColor(MoxJSONText::ColorText(stored)), stored);
}

TEST(MoxJSONText, EscapeTouchesExactlySevenCharacters) {
    EXPECT_EQ(MoxJSONText::Escape("\b\t\n\f\r\"\\"), "\\b\\t\\n\\f\\r\\\"\\\\");
    // The slash, the control byte 0x01 and the two UTF-8 bytes pass through unchanged, so the
    // escaper works on single bytes and must leave multi-byte characters whole.
    EXPECT_EQ(MoxJSONText::Escape("a/b\x01\xC3\xA9"), "a/b\x01\xC3\xA9");
    EXPECT_EQ(MoxJSONText::Escape(""), "");
}

}  // namespace
}  // namespace moxwork::json
