// Oscillators: the right frequency for every shape, pulse widths, seeded noise.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/synth/oscillator.h"
#include "tests/platform/synth/signal_checks.h"

namespace {

using namespace platform::synth;
using quarrow::test::UpwardZeroCrossings;

// The oscillator comes in by reference and keeps its state, so a second call would carry on from
// where the first one stopped.
std::vector<float> Generate(Oscillator& aOscillator, float aHz, size_t aSamples) {
    std::vector<float> out(aSamples);
    for (float& s : out)
        s = aOscillator.Next(aHz);
    return out;
}

TEST(Oscillator, EveryShapeCyclesAtItsFrequency) {
    struct Case {
        Waveform wave;
        float hz;
        float pulseWidth;
    };
    const Case cases[] = {
        {Waveform::Sine, 440.0f, 0.5f},     {Waveform::Sine, 5000.0f, 0.5f},
        {Waveform::Square, 1000.0f, 0.5f},  {Waveform::Square, 988.0f, 0.25f},
        {Waveform::Square, 392.0f, 0.125f}, {Waveform::Saw, 220.0f, 0.5f},
        {Waveform::Triangle, 330.0f, 0.5f}, {Waveform::Triangle, 1047.0f, 0.5f},
        {Waveform::Sine, 95.0f, 0.5f},
    };
    for (const Case& c : cases) {
        Oscillator osc(c.wave, 1, c.pulseWidth);
        // As many samples as the sample rate make one second, so the crossing count reads directly
        // as Hz.
        std::vector<float> second = Generate(osc, c.hz, kSampleRate);
        // One second holds hz cycles; the first partial cycle may add or lose one crossing.
        EXPECT_NEAR(UpwardZeroCrossings(second), c.hz, 1.0f) << static_cast<int>(c.wave) << " at " << c.hz;
        // A tenth above full scale is allowed, which leaves a shape room for a small overshoot.
        for (float s : second)
            ASSERT_LE(std::fabs(s), 1.1f);
    }
}

TEST(Oscillator, PulseWidthSetsTheDuty) {
    for (float width : {0.5f, 0.25f, 0.125f}) {
        Oscillator osc(Waveform::Square, 1, width);
        // 441 Hz gives exactly 100 samples per cycle, so the tolerance of 0.01 is one sample per
        // cycle. A width of 0.125 should give 12 or 13 high samples in each.
        std::vector<float> s = Generate(osc, 441.0f, kSampleRate);
        auto high = std::count_if(s.begin(), s.end(), [](float v) { return v > 0.0f; });
        EXPECT_NEAR(static_cast<double>(high) / s.size(), width, 0.01) << width;
    }
}

TEST(Oscillator, TonalShapesStartAtZero) {
    // The square is held to this as well, although a plain one would jump straight to full level.
    // A tone that starts at zero begins without a click.
    for (Waveform w : {Waveform::Sine, Waveform::Saw, Waveform::Triangle, Waveform::Square}) {
        Oscillator osc(w);
        EXPECT_NEAR(osc.Next(440.0f), 0.0f, 1e-6f) << static_cast<int>(w);
    }
}

TEST(Oscillator, NoiseFollowsItsSeed) {
    for (Waveform w : {Waveform::Noise, Waveform::BrownNoise}) {
        // Two generators share seed 7 and must match sample for sample; the third, with seed 8,
        // must not.
        Oscillator a(w, 7), b(w, 7), c(w, 8);
        std::vector<float> sa = Generate(a, 0.0f, 4096), sb = Generate(b, 0.0f, 4096),
                           sc = Generate(c, 0.0f, 4096);
        EXPECT_EQ(sa, sb);
        EXPECT_NE(sa, sc);
        for (float s : sa)
            ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
    }
    Oscillator white(Waveform::Noise, 3);
    std::vector<float> s = Generate(white, 0.0f, kSampleRate);
    double mean = std::accumulate(s.begin(), s.end(), 0.0) / s.size();
    // The mean of 44100 uniform samples strays by about 0.003, so 0.02 leaves ample room while
    // still catching an offset.
    EXPECT_NEAR(mean, 0.0, 0.02);
    // Uniform on ±1 has an RMS of 1/√3.
    double sq = 0.0;
    for (float v : s)
        sq += v * v;
    EXPECT_NEAR(std::sqrt(sq / s.size()), 1.0 / std::sqrt(3.0), 0.01);
}

TEST(Oscillator, BrownNoiseIsDarkerThanWhite) {
    // Sample-to-sample change measures brightness: integrated noise barely moves between samples.
    auto roughness = [](Waveform aWave) {
        Oscillator osc(aWave, 5);
        std::vector<float> s = Generate(osc, 0.0f, 20000);
        // Dividing the summed change by the summed level takes loudness out, so a quieter noise
        // does not pass as a darker one.
        double diff = 0.0, level = 0.0;
        for (size_t i = 1; i < s.size(); ++i) {
            diff += std::fabs(s[i] - s[i - 1]);
            level += std::fabs(s[i]);
        }
        return diff / level;
    };
    // Uniform white noise averages 2/3 of change against 1/2 of level, a ratio near 1.33, so brown
    // noise has to stay below about 0.27.
    EXPECT_LT(roughness(Waveform::BrownNoise), roughness(Waveform::Noise) * 0.2);
}

TEST(Oscillator, ImpulseIsOneSample) {
    Oscillator osc(Waveform::Impulse);
    // The pulse comes on the very first call, even at 0 Hz, and the pitch passed afterwards does
    // not bring it back.
    EXPECT_EQ(osc.Next(0.0f), 1.0f);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(osc.Next(440.0f), 0.0f);
}

TEST(Oscillator, OutOfRangeFrequenciesStayFinite) {
    // At 1e9 Hz the phase moves over 22000 cycles per sample, so taking off a single cycle per
    // step could not keep it in range. Only finiteness is checked, not the shape.
    for (float hz : {-100.0f, 0.0f, 22050.0f, 1e9f}) {
        for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
            Oscillator osc(w);
            for (float s : Generate(osc, hz, 256))
                ASSERT_TRUE(std::isfinite(s)) << hz;
        }
    }
}

}  // namespace
