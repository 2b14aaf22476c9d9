// Rendering recipes: placement, pitch, normalisation, seeds, and the clean ends of every clip.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/synth/mixing.h"
#include "platform/synth/recipe.h"
#include "platform/synth/renderer.h"
#include "tests/platform/synth/signal_checks.h"

namespace {

using namespace platform::synth;
using quarrow::test::UpwardZeroCrossings;

// One steady tone filling a one-second clip.
class SteadyTone : public ::testing::Test {
protected:
    Recipe _recipe;
    // Runs before each test, so a test may change the recipe freely. The peak level is not set
    // here, which is why the tests see the recipe's default of -4 dB.
    void SetUp() override {
        _recipe.name = "tone";
        _recipe.duration = 1.0f;
        Layer tone;
        tone.length = 1.0f;
        tone.pitch = Ramp::Constant(440.0f);
        _recipe.layers.push_back(tone);
    }
};

TEST_F(SteadyTone, LastsItsDurationAtItsPitch) {
    Clip clip = Render(_recipe);
    EXPECT_EQ(clip.SampleCount(), 44100u);
    EXPECT_EQ(clip.sampleRate(), 44100);
    EXPECT_NEAR(UpwardZeroCrossings(clip.samples()), 440, 1);
    EXPECT_NEAR(clip.Peak(), DbToGain(-4.0f), 1e-5f);
    EXPECT_EQ(clip.name(), "tone");
}

TEST_F(SteadyTone, PitchScalesFrequencyNotTime) {
    std::vector<Clip> variants = RenderVariants(_recipe);
    ASSERT_EQ(variants.size(), 3u);
    // Variants come in the order low, plain, high: 413.6, 440 and 466.4 Hz. Pitch multiplies
    // frequency alone, so all three keep the full 44100 samples.
    const float expected[] = {440.0f * 0.94f, 440.0f, 440.0f * 1.06f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(variants[i].SampleCount(), 44100u);
        EXPECT_NEAR(UpwardZeroCrossings(variants[i].samples()), expected[i], 1.0f);
    }
    // The plain render is the middle variant, so the default pitch must be 1.
    EXPECT_EQ(variants[1], Render(_recipe));
}

TEST_F(SteadyTone, LayersStartWhereTheySayAndAreCutAtTheEnd) {
    _recipe.layers[0].start = 0.5f;
    _recipe.layers[0].length = 2.0f;  // runs past the clip
    Clip clip = Render(_recipe);
    EXPECT_EQ(clip.SampleCount(), 44100u);
    // The layer starts at 0.5 s, sample 22050; everything before it has to be exact silence.
    EXPECT_EQ(Peak(clip.samples().subspan(0, 22050)), 0.0f);
    // Peak level is -4 dB, about 0.63, so 0.5 proves the tone is there.
    EXPECT_GT(Peak(clip.samples().subspan(22100)), 0.5f);
    EXPECT_EQ(clip.samples().back(), 0.0f);  // the end fade hides the cut
}

TEST_F(SteadyTone, VibratoSwingsThePitchBothWays) {
    // Five swings a second, 50 cents to either side.
    _recipe.layers[0].vibrato = {5.0f, 50.0f};
    Clip clip = Render(_recipe);
    // Over whole vibrato cycles the mean pitch stays; single periods spread over ±50 cents.
    EXPECT_NEAR(UpwardZeroCrossings(clip.samples()), 440, 2);
    std::vector<int> crossings;
    auto s = clip.samples();
    for (size_t i = 1; i < s.size(); ++i) {
        // Same crossing rule as UpwardZeroCrossings, but the positions are kept so that single
        // periods can be measured.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) crossings.push_back(static_cast<int>(i));
    }
    int shortest = 1 << 30, longest = 0;
    for (size_t i = 1; i < crossings.size(); ++i) {
        shortest = std::min(shortest, crossings[i] - crossings[i - 1]);
        longest = std::max(longest, crossings[i] - crossings[i - 1]);
    }
    EXPECT_LT(shortest, 100);  // 44100 / 440 ≈ 100.2 samples per cycle
    EXPECT_GT(longest, 100);
    // 50 cents up shortens a cycle to about 97.4 samples and 50 cents down stretches it to about
    // 103.2, a ratio of 2^(100/1200) ≈ 1.06. The tolerance covers rounding to whole samples.
    EXPECT_NEAR(static_cast<float>(longest) / static_cast<float>(shortest), std::pow(2.0f, 100.0f / 1200.0f),
                0.03f);
}

TEST_F(SteadyTone, PeakNeverAboveFullScale) {
    // 3 dB asks for a gain of about 1.41, so the renderer has to cap it at 1.
    _recipe.peakDb = 3.0f;
    for (int i = 0; i < 5; ++i)
        _recipe.layers.push_back(_recipe.layers[0]);
    EXPECT_LE(Render(_recipe).Peak(), 1.0f);
}

TEST(Render, NoiseDependsOnTheSeedOnly) {
    Recipe r{"noise", 0.1f};
    Layer hiss;
    hiss.waveform = Waveform::Noise;
    r.layers = {hiss, hiss};
    EXPECT_EQ(Render(r), Render(r));
    Recipe other = r;
    other.seed = 2;
    // Compared inside the clip, because the faded ends are near zero for any seed.
    EXPECT_NE(Render(r).samples()[100], Render(other).samples()[100]);
    // Two identical layers still get different noise (their own streams), so they do not just double.
    Recipe one{"one", 0.1f};
    one.layers = {hiss};
    // Both recipes are normalised to the same peak. Two equal noise streams would add up to the
    // same shape at twice the level and normalise back to the very samples of the single layer, so
    // a difference proves separate streams.
    Recipe doubled = r;
    doubled.peakDb = 0.0f;
    one.peakDb = 0.0f;
    EXPECT_NE(Render(one).samples()[1000], Render(doubled).samples()[1000]);
}

TEST(Render, SilentRecipeStaysSilentAndWarns) {
    platform::log::ResetCounts();
    // No layers at all: the length still holds, 0.05 · 44100 = 2205 samples, and one warning tells
    // that there was nothing to normalise.
    Clip clip = Render(Recipe{"nothing", 0.05f});
    EXPECT_EQ(clip.SampleCount(), 2205u);
    EXPECT_EQ(clip.Peak(), 0.0f);
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Warning), 1);
}

// One sample is the floor, so code that reads the first or last sample of a clip always has one. A
// negative length must not turn into a huge unsigned count.
TEST(Render, DegenerateDurationsGiveAtLeastOneSample) {
    EXPECT_EQ(Render(Recipe{"zero", 0.0f}).SampleCount(), 1u);
    EXPECT_EQ(Render(Recipe{"negative", -1.0f}).SampleCount(), 1u);
}

}  // namespace
