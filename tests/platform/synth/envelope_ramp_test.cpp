// Envelopes and ramps: the shapes recipes are built from.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/synth/envelope.h"
#include "platform/synth/ramp.h"

namespace {

using namespace platform::synth;

TEST(Envelope, StagesInOrder) {
    const Envelope e{0.01f, 0.02f, 0.1f, 0.5f, 0.05f};
    const float note = 0.3f;
    struct Point {
        float time, level, tolerance;
    };
    const Point points[] = {
        {0.0f, 0.0f, 0.0f},                    // silent at the start
        {0.005f, 0.5f, 1e-4f},                 // half way up the raised cosine
        {0.01f, 1.0f, 1e-6f},                  // top
        {0.029f, 1.0f, 1e-6f},                 // held
        {0.13f, 0.5f + 0.5f * 0.001f, 1e-4f},  // one decay time on: within 60 dB of the sustain
        {0.25f, 0.5f, 1e-4f},                  // sustained
        {0.35f, 0.0f, 1e-6f},                  // released
        {0.5f, 0.0f, 0.0f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(e.Level(p.time, note), p.level, p.tolerance) << p.time;
    EXPECT_FLOAT_EQ(e.Length(note), 0.35f);
    // The release falls steadily from the sustain level to silence.
    float previous = e.Level(note, note);
    for (float t = note; t < 0.35f; t += 0.001f) {
        float level = e.Level(t, note);
        EXPECT_LE(level, previous + 1e-7f);
        previous = level;
    }
}

TEST(Envelope, PercussiveFallsSixtyDecibelsInItsDecay) {
    Envelope e = Envelope::Percussive(0.11f, 0.002f);
    EXPECT_EQ(e.sustain, 0.0f);
    EXPECT_NEAR(e.Level(0.002f + 0.11f, 1.0f), 0.001f, 1e-5f);
    EXPECT_NEAR(e.Level(0.002f + 0.055f, 1.0f), std::sqrt(0.001f), 1e-4f);
}

TEST(Envelope, ReleaseFromInsideTheAttackIsSmooth) {
    // A note shorter than its attack releases from wherever the attack had got to.
    Envelope e{0.1f, 0.0f, 0.0f, 1.0f, 0.02f};
    float atRelease = e.Level(0.05f, 0.05f);
    EXPECT_NEAR(atRelease, 0.5f, 1e-4f);
    EXPECT_NEAR(e.Level(0.0501f, 0.05f), atRelease, 0.05f);
    EXPECT_EQ(e.Level(0.07f, 0.05f), 0.0f);
}

TEST(Envelope, ZeroAttackStartsAtFull) {
    Envelope e{0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    EXPECT_EQ(e.Level(0.0f, 0.01f), 1.0f);
    EXPECT_EQ(e.Level(0.01f, 0.01f), 0.0f);
}

TEST(Ramp, GlidesGeometricallyAndHolds) {
    Ramp glide = Ramp::Glide(190.0f, 95.0f, 0.06f);
    EXPECT_FLOAT_EQ(glide.At(-1.0f), 190.0f);
    EXPECT_FLOAT_EQ(glide.At(0.0f), 190.0f);
    EXPECT_NEAR(glide.At(0.03f), std::sqrt(190.0f * 95.0f), 1e-3f);
    EXPECT_FLOAT_EQ(glide.At(0.06f), 95.0f);
    EXPECT_FLOAT_EQ(glide.At(5.0f), 95.0f);

    Ramp sweep{{{0.0f, 400.0f}, {0.09f, 2500.0f}, {0.3f, 700.0f}}};
    EXPECT_FLOAT_EQ(sweep.At(0.09f), 2500.0f);
    EXPECT_NEAR(sweep.At(0.195f), std::sqrt(2500.0f * 700.0f), 0.05f);

    Ramp signedRamp{{{0.0f, -1.0f}, {1.0f, 1.0f}}};
    EXPECT_FLOAT_EQ(signedRamp.At(0.5f), 0.0f);  // linear through non-positive values
    EXPECT_EQ(Ramp{}.At(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Ramp::Constant(3.0f).At(100.0f), 3.0f);
}

TEST(Ramp, CentsMoveByEqualSteps) {
    EXPECT_NEAR(Cents(440.0f, 1200.0f), 880.0f, 1e-3f);
    EXPECT_NEAR(Cents(261.63f, -100.0f), 246.94f, 0.01f);
    EXPECT_NEAR(Cents(440.0f, 10.0f) / 440.0f, std::pow(2.0f, 10.0f / 1200.0f), 1e-6f);
}

}  // namespace
