/*
 * Checks the easing functions, which turn a progress from 0 to 1 into an eased value. Properties
 * shared by all eases, such as exact ends and the mirror between In and Out, are tested in loops,
 * while a table pins single points of each curve. The remaining tests pass EaseOptions to show
 * what overshoot, amplitude and period do, and compare with the defaults used when no options are
 * given.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(EaseTest, EveryEaseMeetsItsEndsExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps.
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        // Exact equality is deliberate. The plain exponential form 2^(10t - 10) gives about
        // 0.00098 at t = 0, not 0, so such ends need their own handling.
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Just inside the ends the curves are already close to them (no jump at the ends).
        EXPECT_NEAR(EvaluateEase(e, 1e-6f), 0.0f, 0.01f);
        // The tolerance of 0.01 leaves room for that small exponential step but would catch a real
        // jump.
        EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

// One point on a curve, evaluated with the default options.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the closed forms.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.5f},           {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.29289322f},    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.5f, 0.5f},        {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.5f, 0.5f},        {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.5f, 0.5f},
    {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},   {Ease::InOutCirc, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.08769750f},   {Ease::OutBack, 0.5f, 1.08769750f},
    {Ease::InOutBack, 0.5f, 0.5f},        {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.5f, 0.5f},      {Ease::OutBounce, 0.25f, 0.47265625f},
};

TEST(EaseTest, KnownValues) {
    // Two rows traced: InOutQuad at 0.75 is 1 - (2 - 1.5)^2 / 2 = 0.875, and OutBounce at 0.25 is
    // 7.5625 x 0.0625 = 0.47265625. The values for Back and Elastic hold only for the default
    // options, so changing a default breaks them.
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
                             {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(EaseName(p[0]));
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // In is Out turned by half a circle about the middle: InQuad at 0.25 is 0.0625, and
            // OutQuad at 0.75 is 0.9375, which add up to 1.
            EXPECT_NEAR(EvaluateEase(p[0], t), 1.0f - EvaluateEase(p[1], 1.0f - t), 1e-5f);
        }
    }
}

TEST(EaseTest, BackOvershootParameterShapesTheCurve) {
    // With no overshoot, back-in is the plain cubic.
    EaseOptions none;
    // Back-in is t^2 x ((s + 1) t - s) with s as the overshoot; s = 0 leaves t^3, or 0.125 at one
    // half.
    none.overshoot = 0.0f;
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, none), 0.125f, 1e-6f);
    // A larger overshoot dips further below 0.
    EaseOptions big;
    big.overshoot = 4.0f;
    // At 0.3 an overshoot of 4 gives 0.09 x (1.5 - 4) = -0.225, against about -0.08 with the
    // default.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, big), EvaluateEase(Ease::InBack, 0.3f));
    // Back-out peaks above 1 by about 10% with the default overshoot.
    float peak = 0.0f;
    // The curve is flat around its peak, so steps of 0.001 find the maximum well within the
    // tolerance below.
    for (float t = 0.0f; t <= 1.0f; t += 0.001f)
        peak = std::fmax(peak, EvaluateEase(Ease::OutBack, t));
    EXPECT_NEAR(peak, 1.1f, 0.002f);
}

TEST(EaseTest, ElasticAmplitudeAndPeriod) {
    EaseOptions wide;
    wide.amplitude = 2.0f;
    wide.period = 0.5f;
    // s = p / 2pi * asin(1 / a) = 0.5 / 2pi * pi / 6 = 1 / 24; out(t) = a 2^(-10 t) sin((t - s) 2pi / p) + 1.
    const float s = 1.0f / 24.0f;
    // The shift s puts the sine at 5/6 pi here, where it is 0.5, so the result is 2 x 0.1768 x 0.5
    // + 1, about 1.177. The value above 1 shows that the amplitude takes effect.
    const float expected = 2.0f * std::exp2(-2.5f) * std::sin((0.25f - s) * 2.0f * 3.14159265f / 0.5f) + 1.0f;
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.25f, wide), expected, 1e-5f);
    // An amplitude below 1 counts as 1, the default.
    EaseOptions small;
    // Used as it is, 0.2 would ask for asin(5), which is NaN; raising it to 1 keeps the curve
    // defined.
    small.amplitude = 0.2f;
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.3f, small), EvaluateEase(Ease::OutElastic, 0.3f), 1e-6f);
}

TEST(EaseTest, Names) {
    EXPECT_STREQ(EaseName(Ease::OutCubic), "OutCubic");
    EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
    // A value outside the enum gets a printable placeholder, so the name can still go into a
    // message.
    EXPECT_STREQ(EaseName(static_cast<Ease>(99)), "?");
}

}  // namespace
}  // namespace platform
