// The game's clips: all there, the right lengths, audible, never clipping, clean at both ends, the
// same every time.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/synth/game_recipes.h"
#include "platform/synth/mixing.h"
#include "platform/synth/renderer.h"
#include "tests/platform/synth/signal_checks.h"

namespace {

using namespace platform::synth;

struct Expected {
    const char* name;
    float seconds;
    float peakDb;
    bool noisy;  // has a noise layer, so its seed matters
};

// The sound notes' list: every clip the game or its UI hooks play.
const Expected kClips[] = {
    {"snd_hit_wood", 0.15f, -4.0f, true},
    {"snd_hit_stone", 0.2f, -4.0f, true},
    {"snd_hit_crate", 0.15f, -4.0f, true},
    {"snd_break_wood", 0.4f, -4.0f, true},
    {"snd_break_stone", 0.45f, -4.0f, true},
    {"snd_break_crate", 0.35f, -4.0f, true},
    {"snd_pickup", 0.12f, -4.0f, false},
    {"snd_coin", 0.26f, -4.0f, false},
    {"snd_pop", 0.1f, -4.0f, true},
    {"snd_whoosh", 0.3f, -4.0f, true},
    {"snd_build", 0.5f, -4.0f, true},
    {"snd_click", 0.03f, -10.0f, true},
    {"snd_level_complete", 1.1f, -4.0f, false},
    {"snd_fail", 1.1f, -4.0f, false},
};

TEST(GameRecipes, EveryClipIsThereOnce) {
    std::set<std::string> names;
    for (const Recipe& r : GameRecipes())
        EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_EQ(names.size(), std::size(kClips));
    for (const Expected& e : kClips)
        EXPECT_NE(FindGameRecipe(e.name), nullptr) << e.name;
    EXPECT_EQ(FindGameRecipe("snd_missing"), nullptr);
}

class GameClip : public ::testing::TestWithParam<Expected> {};

TEST_P(GameClip, RendersCleanly) {
    const Expected& e = GetParam();
    const Recipe* recipe = FindGameRecipe(e.name);
    ASSERT_NE(recipe, nullptr);
    for (float pitch : kPitchVariants) {
        Clip clip = Render(*recipe, pitch);
        SCOPED_TRACE(std::string(e.name) + " at pitch " + std::to_string(pitch));
        EXPECT_EQ(clip.SampleCount(), static_cast<size_t>(std::lround(e.seconds * kSampleRate)));
        EXPECT_NEAR(clip.Duration(), e.seconds, 1.0f / kSampleRate);
        for (float s : clip.samples())
            ASSERT_TRUE(std::isfinite(s));
        EXPECT_LE(clip.Peak(), 1.0f);
        EXPECT_NEAR(GainToDb(clip.Peak()), e.peakDb, 0.01f);
        // Audible: well above silence for its loudness (the click is quiet by design).
        EXPECT_GT(GainToDb(clip.Rms()), e.peakDb - 24.0f);
        // No click at either end.
        EXPECT_LT(std::fabs(clip.samples().front()), 1e-3f);
        EXPECT_LT(std::fabs(clip.samples().back()), 1e-3f);
        // And no hard step into the end fade: the last 3 ms are already quiet compared with the peak.
        auto tail = clip.samples().last(static_cast<size_t>(kSampleRate * 0.003f));
        EXPECT_LT(Peak(tail), clip.Peak() * 0.5f);
        // The 16-bit form never reaches full scale either.
        for (int16_t s : clip.ToInt16())
            ASSERT_LT(std::abs(static_cast<int>(s)), 32767);
    }
}

TEST_P(GameClip, SameRecipeSameSamples) {
    const Expected& e = GetParam();
    Recipe recipe = *FindGameRecipe(e.name);
    Clip clip = Render(recipe);
    EXPECT_EQ(clip, Render(recipe));
    recipe.seed += 1;
    if (e.noisy) {
        EXPECT_NE(clip, Render(recipe));
    } else {
        EXPECT_EQ(clip, Render(recipe));
    }
    // Pitch variants really differ.
    EXPECT_NE(Render(recipe, 0.94f), Render(recipe, 1.06f));
}

INSTANTIATE_TEST_SUITE_P(Clips, GameClip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<Expected>& aInfo) {
                             return std::string(aInfo.param.name);
                         });

TEST(GameRecipes, TonesSitAtTheirNotes) {
    // The stone hit's loudest partial is its 520 Hz sine: over its first 50 ms a low-passed copy
    // crosses zero about 26 times.
    Recipe stone = *FindGameRecipe("snd_hit_stone");
    stone.layers.resize(1);
    Clip clip = Render(stone);
    auto first = clip.samples().subspan(0, static_cast<size_t>(0.05f * kSampleRate));
    EXPECT_NEAR(quarrow::test::UpwardZeroCrossings(first), 26, 1);
    // The coin's second note is E6 (1319 Hz).
    Recipe coin = *FindGameRecipe("snd_coin");
    coin.layers.erase(coin.layers.begin());
    coin.master = {};
    coin.layers[0].start = 0.0f;
    coin.layers[0].pulseWidth = 0.5f;
    Clip second = Render(coin);
    EXPECT_NEAR(quarrow::test::UpwardZeroCrossings(second.samples().subspan(0, 4410)), 131.9f, 1.5f);
}

}  // namespace
