// Filters: pass and stop where they should, centre gain of the band-pass, stable under sweeps.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/synth/filter.h"
#include "platform/synth/oscillator.h"
#include "tests/platform/synth/signal_checks.h"

namespace {

using namespace platform::synth;
using quarrow::test::Sine;
using quarrow::test::SteadyGainDb;

// Runs one spec against one unit sine lasting a quarter second, 11025 samples, and reads the level
// left in the second half. The result is a steady gain only if the cutoff ramp is constant; a
// sweep would still be moving while it is measured.
float GainDb(const FilterSpec& aSpec, float aHz) {
    Filter filter(aSpec);
    std::vector<float> signal = Sine(aHz, 0.25f);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = filter.Process(signal[i], static_cast<float>(i) / kSampleRate);
    return SteadyGainDb(signal);
}

TEST(Filter, ResponsesAtChosenFrequencies) {
    struct Case {
        const char* what;
        FilterSpec filter;
        float hz;
        float minDb, maxDb;
    };
    // The windows bracket the textbook slopes. A one-pole low-pass loses about 20 dB at ten times
    // its cutoff, the 3000 Hz high-pass loses about 26 dB at 150 Hz, and a two-pole filter two
    // octaves out loses about 24 dB. A resonance of 4 lifts the cutoff by 20·log10(4), about 12
    // dB.
    const Case cases[] = {
        {"low-pass passes lows", FilterSpec::LowPass(1000.0f), 100.0f, -0.2f, 0.1f},
        {"low-pass -3 dB at cutoff", FilterSpec::LowPass(1000.0f), 1000.0f, -3.6f, -2.4f},
        {"low-pass 6 dB/oct", FilterSpec::LowPass(1000.0f), 10000.0f, -22.0f, -16.0f},
        {"high-pass passes highs", FilterSpec::HighPass(500.0f), 8000.0f, -0.6f, 0.1f},
        {"high-pass stops lows", FilterSpec::HighPass(3000.0f), 150.0f, -30.0f, -20.0f},
        {"band-pass 0 dB at centre", FilterSpec::BandPass(1800.0f, 1.5f), 1800.0f, -0.5f, 0.2f},
        {"band-pass stops an octave and a half below", FilterSpec::BandPass(1800.0f, 1.5f), 640.0f, -14.0f,
         -6.0f},
        {"band-pass stops two octaves above", FilterSpec::BandPass(900.0f, 2.0f), 3600.0f, -20.0f, -10.0f},
        {"resonant low-pass 12 dB/oct",
         {FilterType::ResonantLowPass, Ramp::Constant(1000.0f)},
         4000.0f,
         -26.0f,
         -22.0f},
        {"resonant low-pass -3 dB at cutoff",
         {FilterType::ResonantLowPass, Ramp::Constant(1000.0f)},
         1000.0f,
         -3.3f,
         -2.7f},
        {"resonant high-pass stops lows",
         {FilterType::ResonantHighPass, Ramp::Constant(6000.0f)},
         1500.0f,
         -27.0f,
         -22.0f},
        {"resonance peaks",
         {FilterType::ResonantLowPass, Ramp::Constant(1000.0f), 4.0f},
         1000.0f,
         11.0f,
         13.0f},
        {"none", {}, 5000.0f, -0.01f, 0.01f},
    };
    for (const Case& c : cases) {
        float db = GainDb(c.filter, c.hz);
        // Two bounds, because a filter can cut too much or too little; the label tells which row
        // failed.
        EXPECT_GE(db, c.minDb) << c.what;
        EXPECT_LE(db, c.maxDb) << c.what;
    }
}

TEST(Filter, ScaleMovesTheCutoff) {
    // Rendered at twice the pitch, the band follows: 3600 Hz through a 1800 Hz band scaled by 2.
    Filter scaled(FilterSpec::BandPass(1800.0f, 1.5f), 2.0f);
    std::vector<float> s = Sine(3600.0f, 0.25f);
    // Time stays at zero for the whole signal, since the centre frequency does not move here.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = scaled.Process(s[i], 0.0f);
    EXPECT_NEAR(SteadyGainDb(s), 0.0f, 0.5f);
}

TEST(Filter, ExtremeAndSweptCutoffsStayFinite) {
    // Points are seconds and Hz: negative, zero, far above half the sample rate, back to audible,
    // then too high again.
    const Ramp wild{{{0.0f, -50.0f}, {0.01f, 0.0f}, {0.02f, 1e7f}, {0.03f, 20.0f}, {0.05f, 30000.0f}}};
    for (FilterType type : {FilterType::LowPass, FilterType::HighPass, FilterType::BandPass,
                            FilterType::ResonantLowPass, FilterType::ResonantHighPass}) {
        for (float q : {0.0f, 0.7071f, 100.0f}) {
            Filter filter({type, wild, q});
            Oscillator noise(Waveform::Noise, 9);
            float peak = 0.0f;
            // 4410 samples are 0.1 s, twice the length of the ramp, so the filter also runs on
            // past the last point.
            for (int i = 0; i < 4410; ++i) {
                float y = filter.Process(noise.Next(0.0f), static_cast<float>(i) / kSampleRate);
                // Stops at the first bad sample. The peak check below would miss a NaN, because
                // std::max(peak, NaN) returns the old peak.
                ASSERT_TRUE(std::isfinite(y)) << static_cast<int>(type) << " q " << q;
                peak = std::max(peak, std::fabs(y));
            }
            EXPECT_LT(peak, 100.0f) << static_cast<int>(type) << " q " << q;
        }
    }
}

}  // namespace
