// Mixing and level helpers, clips and their 16-bit form, and the WAV encoding.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/synth/clip.h"
#include "platform/synth/mixing.h"
#include "platform/synth/wav_writer.h"

namespace {

using namespace platform::synth;

TEST(Mixing, MixIntoAddsAtAnOffsetAndCutsAtTheEnd) {
    std::vector<float> dest(5, 1.0f);
    const float src[] = {1.0f, 2.0f, 3.0f};
    // Only two source samples fit from index 3: 1 + 1·0.5 = 1.5 and 1 + 2·0.5 = 2. The third is
    // dropped.
    MixInto(dest, src, 3, 0.5f);
    EXPECT_EQ(dest, (std::vector<float>{1, 1, 1, 1.5f, 2.0f}));
    // An offset past the end must write nothing, so the buffer is the same as before.
    MixInto(dest, src, 9);
    EXPECT_EQ(dest, (std::vector<float>{1, 1, 1, 1.5f, 2.0f}));
}

TEST(Mixing, LevelsAndNormalisation) {
    EXPECT_NEAR(DbToGain(-6.0206f), 0.5f, 1e-5f);
    EXPECT_NEAR(GainToDb(0.5f), -6.0206f, 1e-4f);
    EXPECT_EQ(GainToDb(0.0f), -std::numeric_limits<float>::infinity());
    std::vector<float> s = {0.1f, -0.4f, 0.2f};
    NormalizePeak(s, -4.0f);
    EXPECT_NEAR(Peak(s), DbToGain(-4.0f), 1e-6f);
    // One factor scales every sample, so ratios and signs survive: 0.1 / -0.4 stays -0.25.
    EXPECT_NEAR(s[0] / s[1], -0.25f, 1e-6f);
    NormalizePeak(s, 6.0f);  // never above full scale
    EXPECT_NEAR(Peak(s), 1.0f, 1e-6f);
    // Silence has no peak to scale by; dividing by it would fill the clip with NaN.
    std::vector<float> silence(10, 0.0f);
    NormalizePeak(silence, -4.0f);
    EXPECT_EQ(Peak(silence), 0.0f);
    const float square[] = {1.0f, -1.0f, 1.0f, -1.0f};
    EXPECT_FLOAT_EQ(Rms(square), 1.0f);
    EXPECT_EQ(Rms({}), 0.0f);
}

TEST(Mixing, FadeEdgesZeroesBothEnds) {
    // With all ones as input, each output sample is the fade's own gain.
    std::vector<float> s(100, 1.0f);
    FadeEdges(s, 10, 20);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    // Index 50 lies between the ten samples faded in and the last twenty, 80 to 99, faded out.
    EXPECT_EQ(s[50], 1.0f);
    for (size_t i = 1; i < 10; ++i)
        EXPECT_GT(s[i], s[i - 1]);
    std::vector<float> tiny(3, 1.0f);
    FadeEdges(tiny, 10, 10);  // longer than the clip: still zero at the ends, no overrun
    EXPECT_EQ(tiny.front(), 0.0f);
    EXPECT_EQ(tiny.back(), 0.0f);
}

TEST(Clip, SixteenBitRoundsAndClamps) {
    Clip clip("c", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -2.0f, std::numeric_limits<float>::quiet_NaN()});
    // The scale is 32767 both ways, so -32768 is not produced. Half scale is 16383.5 and rounds
    // away from zero to 16384, and NaN becomes 0 because converting it to an integer is undefined.
    EXPECT_EQ(clip.ToInt16(), (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 0}));
    EXPECT_NEAR(clip.Duration(), 8.0f / 44100.0f, 1e-9f);
    EXPECT_EQ(clip.name(), "c");
}

TEST(Wav, HeaderAndSamplesAreLittleEndianPcm) {
    // A rate other than 44100 shows that the header takes it from the clip.
    Clip clip("c", {0.0f, 1.0f, -1.0f}, 22050);
    std::vector<uint8_t> wav = EncodeWav(clip);
    ASSERT_EQ(wav.size(), 44u + 6u);
    auto tag = [&](size_t aAt) { return std::string(reinterpret_cast<const char*>(&wav[aAt]), 4); };
    // Each byte is widened before its shift, as a high byte shifted by 24 would not fit a signed
    // int.
    auto u32 = [&](size_t aAt) {
        return uint32_t(wav[aAt]) | uint32_t(wav[aAt + 1]) << 8 | uint32_t(wav[aAt + 2]) << 16 |
               uint32_t(wav[aAt + 3]) << 24;
    };
    auto u16 = [&](size_t aAt) { return uint16_t(wav[aAt] | wav[aAt + 1] << 8); };
    EXPECT_EQ(tag(0), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 50 - 8 = 42.
    EXPECT_EQ(u32(4), 42u);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second: 22050 samples of 2 bytes on one channel.
    EXPECT_EQ(u32(28), 44100u);
    EXPECT_EQ(u16(32), 2u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), 6u);
    EXPECT_EQ(static_cast<int16_t>(u16(44)), 0);
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 32767);
    EXPECT_EQ(static_cast<int16_t>(u16(48)), -32767);
}

TEST(Wav, UnwritablePathFailsWithAnError) {
    // Counts carry over between tests, so they are cleared before exactly one error is expected.
    platform::log::ResetCounts();
    EXPECT_FALSE(WriteWav("/nonexistent-dir/x.wav", Clip("c", {0.0f})));
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Error), 1);
}

}  // namespace
