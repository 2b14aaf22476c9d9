/*
 * Checks keyframe curves: their values between, at and beyond the keys, the effect of editing
 * keys, and the way to JSON and back. A key is written as time, value, incoming tangent, outgoing
 * tangent, and a segment uses the outgoing tangent of its left key with the incoming tangent of
 * its right key. Hand-computed values are compared with a small tolerance, while clamped and held
 * values must match exactly. Copies share their keys until one is edited, so several tests also
 * check that the other copy stays as it was.
 */
#include "platform/core/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {
namespace {

TEST(AnimationCurveTest, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.StartTime(), 0.0f);
    EXPECT_EQ(empty.EndTime(), 0.0f);

    // One key gives a constant curve: its tangents of 5 must not tilt the value on either side.
    AnimationCurve one({Keyframe{0.3f, 7.0f, 5.0f, 5.0f}});
    EXPECT_EQ(one.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(0.3f), 7.0f);
    EXPECT_EQ(one.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsUseTheTangents) {
    struct Case {
        float outTangent, inTangent, t, expected;
    };
    // Between (0, 0) and (1, 1): h00 p0 + h10 m0 + h01 p1 + h11 m1 with m = tangent x segment length.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f, 0.5f},  // flat tangents: smoothstep
        {0.0f, 0.0f, 0.25f, 0.15625f},
        {1.0f, 1.0f, 0.25f, 0.25f},  // tangents along the chord: a straight line
        {1.0f, 1.0f, 0.8f, 0.8f},
        {2.0f, 2.0f, 0.25f, 0.34375f},  // steeper: overshoots the chord early, undershoots late
        {2.0f, 2.0f, 0.75f, 0.65625f},
        {0.0f, 3.0f, 0.5f, 0.125f},
    };
    // Row five, traced at t = 0.25: h01 is 0.15625, h10 is 0.140625 and h11 is -0.046875, so the
    // value is 0.15625 + 2 x (0.140625 - 0.046875) = 0.34375. In the last row, at t = 0.5, it is
    // 0.5 - 3 x 0.125 = 0.125.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "out " << c.outTangent << " in " << c.inTangent << " t " << c.t);
        // The first key's incoming and the last key's outgoing tangent face no segment, so they
        // stay 0.
        AnimationCurve curve(
            {Keyframe{0.0f, 0.0f, 0.0f, c.outTangent}, Keyframe{1.0f, 1.0f, c.inTangent, 0.0f}});
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6f);
    }
}

TEST(AnimationCurveTest, SegmentLengthScalesTheTangents) {
    // A line from (2, 10) to (6, 18) has slope 2; keys with slope-2 tangents reproduce it exactly.
    AnimationCurve line = AnimationCurve::Linear(2.0f, 10.0f, 6.0f, 18.0f);
    // The segment is 4 long, so slope 2 becomes a tangent of 8 in the formula. Using 2 unscaled
    // would bend the line and miss 10 + 2 x 1 = 12.
    EXPECT_NEAR(line.Evaluate(3.0f), 12.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(5.5f), 17.0f, 1e-5f);
    // Three keys: each segment is evaluated on its own.
    AnimationCurve hill({Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f},
                         Keyframe{3.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(hill.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(hill.Evaluate(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(hill.Evaluate(2.0f), 0.5f, 1e-6f);
    // The second segment runs from 1 to 3, so time 1.5 is a quarter of the way: 1 - 0.15625 =
    // 0.84375.
    EXPECT_NEAR(hill.Evaluate(1.5f), 0.84375f, 1e-6f);
}

TEST(AnimationCurveTest, ClampsOutsideItsKeys) {
    AnimationCurve c = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_EQ(c.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(-100.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(3.0f), 6.0f);
    EXPECT_EQ(c.Evaluate(100.0f), 6.0f);
    // NaN compares false with every number, so ordinary range checks do not catch it. The curve
    // must answer with its first value and not pass NaN on.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
    EXPECT_EQ(c.StartTime(), 1.0f);
    EXPECT_EQ(c.EndTime(), 3.0f);
}

TEST(AnimationCurveTest, KeysAreSortedAndDuplicateTimesJump) {
    // The keys are given in reverse; the segment search depends on ascending times.
    AnimationCurve c({Keyframe{1.0f, 1.0f, 0.0f, 0.0f}, Keyframe{0.0f, 0.0f, 0.0f, 0.0f}});
    ASSERT_EQ(c.KeyCount(), 2);
    EXPECT_EQ(c.Key(0).time, 0.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);

    // Two keys at t = 1: the curve reaches the first and continues from the second.
    AnimationCurve step({Keyframe{0.0f, 0.0f, 1.0f, 1.0f}, Keyframe{1.0f, 1.0f, 1.0f, 1.0f},
                         Keyframe{1.0f, 5.0f, 1.0f, 1.0f}, Keyframe{2.0f, 6.0f, 1.0f, 1.0f}});
    // Just before the jump the curve still heads for the first key's value of 1; past it, it
    // climbs from 5 to 6, giving 5.5 halfway.
    EXPECT_NEAR(step.Evaluate(0.999f), 0.999f, 1e-4f);
    EXPECT_NEAR(step.Evaluate(1.5f), 5.5f, 1e-5f);

    // AddKey returns the index after sorting: 0.5 falls between the keys at 0 and 1, hence 1.
    const int at = c.AddKey(0.5f, 3.0f);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(c.KeyCount(), 3);
    EXPECT_NEAR(c.Evaluate(0.5f), 3.0f, 1e-6f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // Put into the Hermite formula, an infinite tangent would give infinity or NaN, so it has to
    // be handled as a step: 2 up to time 1, then 4 at the key itself.
    AnimationCurve c({Keyframe{0.0f, 2.0f, 0.0f, inf}, Keyframe{1.0f, 4.0f, 0.0f, 0.0f}});
    EXPECT_EQ(c.Evaluate(0.5f), 2.0f);
    EXPECT_EQ(c.Evaluate(0.99f), 2.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 4.0f);
}

TEST(AnimationCurveTest, CopiesShareKeysUntilEdited) {
    AnimationCurve a = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve b = a;
    // Equal data pointers show that the copy did not duplicate the keys.
    EXPECT_EQ(a.Keys().data(), b.Keys().data());
    // This edit must give b its own keys first; otherwise a would gain the third key as well.
    b.AddKey(0.5f, 9.0f);
    EXPECT_EQ(a.KeyCount(), 2);
    EXPECT_EQ(b.KeyCount(), 3);
    EXPECT_NEAR(a.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_FALSE(a == b);
    // Equality goes by the keys' contents, so a curve built separately still matches.
    EXPECT_TRUE(a == AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    b.Clear();
    EXPECT_TRUE(b.Empty());
}

TEST(AnimationCurveTest, JsonRoundTrip) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c({Keyframe{0.0f, 0.0f, 0.0f, 1.5f}, Keyframe{0.5f, 2.0f, -1.0f, inf},
                      Keyframe{1.0f, 1.0f, 1.0f, 0.0f}});
    nlohmann::json j = c;
    EXPECT_EQ(j["keys"].size(), 3u);
    // 1.5 has an exact binary form, so an exact comparison is sound here.
    EXPECT_EQ(j["keys"][0]["out"], 1.5);
    // JSON numbers cannot express infinity, so the tangent is stored as the string "inf" and must
    // be turned back on reading.
    EXPECT_EQ(j["keys"][1]["out"], "inf");
    AnimationCurve back = j.get<AnimationCurve>();
    EXPECT_TRUE(back == c);

    // Through text as well, and with the tangents left out.
    AnimationCurve parsed = nlohmann::json::parse(R"({"keys":[{"t":1,"v":4},{"t":0,"v":2,"in":0,"out":0}]})")
                                .get<AnimationCurve>();
    ASSERT_EQ(parsed.KeyCount(), 2);
    // This key came second in the text, so reading sorts too. The other key had no tangents, and
    // they default to 0.
    EXPECT_EQ(parsed.Key(0), (Keyframe{0.0f, 2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(parsed.Key(1), (Keyframe{1.0f, 4.0f, 0.0f, 0.0f}));

    AnimationCurve none;
    // An empty curve still writes its "keys" array, because reading refuses an object without one.
    EXPECT_EQ(nlohmann::json(none).dump(), R"({"keys":[]})");
    EXPECT_TRUE(nlohmann::json::parse(R"({"keys":[]})").get<AnimationCurve>().Empty());
}

TEST(AnimationCurveTest, MalformedJsonIsRefused) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each row pairs a bad text with a fragment of the expected error. Key numbers count from 0 in
    // the order of the text. 1e300 is valid JSON and fits a double, but a float ends near 3.4e38.
    const Case cases[] = {
        {R"([1,2])", "expected an object"},
        {R"({})", "missing \"keys\""},
        {R"({"keys":{}})", "not an array"},
        {R"({"keys":[3]})", "key 0: not an object"},
        {R"({"keys":[{"v":1}]})", "key 0: missing \"t\""},
        {R"({"keys":[{"t":0,"v":1},{"t":1}]})", "key 1: missing \"v\""},
        {R"({"keys":[{"t":"0","v":1}]})", "\"t\" is not a number"},
        {R"({"keys":[{"t":0,"v":1,"in":true}]})", "\"in\" is not a number"},
        {R"({"keys":[{"t":0,"v":1e300}]})", "outside the range"},
        {R"({"keys":[{"t":0,"v":1,"out":"up"}]})", "\"out\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The target starts with keys of its own, so a failed read that cleared or half filled it
        // would show up in the comparison with the earlier copy.
        AnimationCurve out = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        const AnimationCurve before = out;
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.text), out, &error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_TRUE(out == before);
        // The conversion through get has no error result to return, so the same text must throw
        // instead.
        EXPECT_THROW(nlohmann::json::parse(c.text).get<AnimationCurve>(), std::invalid_argument);
    }
}

}  // namespace
}  // namespace platform
