// The mixer on its own: voices end, loop, pause, pan, resample and give way when all are busy.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "tests/platform/audio/clips.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using quarrow::test::LevelClip;
using quarrow::test::Stereo;

namespace {

// No device and no clock are involved: time moves only by the frames a test renders, and each
// Render goes on where the last one ended. The shared clip is 100 frames of a constant 0.5, so an
// output sample shows the gain directly and the frame where it drops to zero shows where the voice
// ended.
class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixer mixer{4, 44100};
    std::unique_ptr<AudioClip> half = LevelClip(0.5f, 100);

    Stereo Render(int aFrames) {
        Stereo out(aFrames);
        mixer.Render(out.data(), aFrames);
        return out;
    }
};

TEST_F(AudioMixerTest, AVoicePlaysItsClipOnceAndEnds) {
    const VoiceId v = mixer.Play(*half, {});
    ASSERT_TRUE(v);
    // The clip ends inside this buffer, so the mixer has to stop the voice partway and leave the
    // remaining 50 frames silent.
    const Stereo out = Render(150);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(out.left(i), 0.5f) << i;
        ASSERT_EQ(out.right(i), 0.5f) << i;
    }
    for (int i = 100; i < 150; ++i)
        ASSERT_EQ(out.left(i), 0.0f) << i;
    EXPECT_FALSE(mixer.IsActive(v));
    EXPECT_EQ(mixer.ActiveCount(), 0);
}

TEST_F(AudioMixerTest, ALoopingVoiceGoesOnUntilStopped) {
    const VoiceId v = mixer.Play(*half, {.loop = true});
    const Stereo out = Render(1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(out.left(i), 0.5f) << i;
    EXPECT_TRUE(mixer.IsActive(v));
    EXPECT_NEAR(mixer.PositionSeconds(v), 0.0, 1e-9) << "1000 frames are ten whole loops";
    // The playhead is back at the start of the clip, so without looping the voice has exactly one
    // pass of 100 frames left.
    mixer.SetLoop(v, false);
    Render(100);
    EXPECT_FALSE(mixer.IsActive(v));

    const VoiceId w = mixer.Play(*half, {.loop = true});
    Render(10);
    mixer.Stop(w);
    EXPECT_EQ(Render(10).Peak(), 0.0f);
}

// A side's level is clip times volume times gainScale times master times pan. Pan only turns down
// the far side: at 0.5 the left is 0.5 * (1 - 0.5) = 0.25 while the right keeps its full 0.5, and
// in the centre both sides are at full level.
TEST_F(AudioMixerTest, VolumeGainScalePanAndMasterShapeTheOutput) {
    struct Case {
        VoiceSettings settings;
        float master;
        float left, right;
    };
    const std::vector<Case> cases = {
        {{.volume = 0.5f}, 1.0f, 0.25f, 0.25f}, {{.volume = 0.5f, .gainScale = 0.5f}, 1.0f, 0.125f, 0.125f},
        {{.pan = -1.0f}, 1.0f, 0.5f, 0.0f},     {{.pan = 1.0f}, 1.0f, 0.0f, 0.5f},
        {{.pan = 0.5f}, 1.0f, 0.25f, 0.5f},     {{}, 0.5f, 0.25f, 0.25f},
        {{.volume = 7.0f}, 1.0f, 0.5f, 0.5f},  // volumes are clamped to 1
    };
    for (const Case& c : cases) {
        // The mixer is shared by all rows, so the voice of the row before must go or it would add
        // to this one.
        mixer.StopAll();
        mixer.SetMasterVolume(c.master);
        mixer.Play(*half, c.settings);
        const Stereo out = Render(10);
        EXPECT_FLOAT_EQ(out.left(5), c.left);
        EXPECT_FLOAT_EQ(out.right(5), c.right);
    }
}

TEST_F(AudioMixerTest, VoicesAddUpAndTheSumIsClipped) {
    mixer.Play(*half, {});
    mixer.Play(*half, {.volume = 0.25f});
    // 0.5 from the first voice plus 0.5 * 0.25 = 0.125 from the second.
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.625f);
    mixer.Play(*half, {});
    mixer.Play(*half, {});
    // The four voices add up to 1.625, which is cut to full scale.
    EXPECT_FLOAT_EQ(Render(1).left(0), 1.0f);
}

TEST_F(AudioMixerTest, MutingSilencesTheOutputButSoundsStillEndOnTime) {
    const VoiceId v = mixer.Play(*half, {});
    mixer.SetMuted(true);
    const Stereo out = Render(60);
    for (float s : out.samples)
        ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.IsActive(v));
    mixer.SetMuted(false);
    // The 60 muted frames used up part of the clip, so 40 remain and index 39 is the last audible
    // one.
    EXPECT_EQ(Render(40).left(39), 0.5f);
    EXPECT_FALSE(mixer.IsActive(v));
}

TEST_F(AudioMixerTest, PausedVoicesHoldTheirPlace) {
    const VoiceId v = mixer.Play(*half, {});
    Render(30);
    mixer.SetPaused(v, true);
    EXPECT_TRUE(mixer.IsPaused(v));
    // 500 frames are far more than the 70 that remain, so a voice that moved on while paused would
    // have ended here.
    EXPECT_EQ(Render(500).Peak(), 0.0f);
    EXPECT_NEAR(mixer.PositionSeconds(v), 30.0 / 44100.0, 1e-9);
    mixer.SetPaused(v, false);
    const Stereo out = Render(80);
    // 30 frames were played before the pause. The other 70 come out as indexes 0 to 69, then
    // silence.
    EXPECT_EQ(out.left(69), 0.5f);
    EXPECT_EQ(out.left(70), 0.0f);
}

// The playhead moves by clip frequency / 44100 * pitch per output frame. A 22050 Hz clip at pitch
// 1 moves by 0.5, so its 100 samples last 200 frames. The level is constant, so counting non-zero
// frames measures the length.
TEST_F(AudioMixerTest, PitchAndClipFrequencyChangeTheLength) {
    struct Case {
        int clipFrequency;
        float pitch;
        int audibleFrames;
    };
    const std::vector<Case> cases = {
        {44100, 1.0f, 100}, {44100, 2.0f, 50}, {44100, 0.5f, 200}, {22050, 1.0f, 200}, {88200, 1.0f, 50},
    };
    for (const Case& c : cases) {
        mixer.StopAll();
        // This clip lives for one row only. Rendering 400 frames outlasts the longest case of 200,
        // so its voice has ended before the clip is freed.
        auto clip = LevelClip(0.5f, 100, c.clipFrequency);
        mixer.Play(*clip, {.pitch = c.pitch});
        const Stereo out = Render(400);
        int audible = 0;
        for (int i = 0; i < out.frames(); ++i)
            audible += out.left(i) != 0.0f;
        EXPECT_EQ(audible, c.audibleFrames) << c.clipFrequency << " Hz at pitch " << c.pitch;
    }
}

TEST_F(AudioMixerTest, ResamplingInterpolatesBetweenSamples) {
    const std::vector<float> ramp = {0.0f, 0.5f, 1.0f, 0.5f};
    auto clip = AudioClip::Create("ramp", ramp);
    mixer.Play(*clip, {.pitch = 0.5f});
    const Stereo out = Render(8);
    // At half pitch each odd frame lies midway between two samples, as in (0.5 + 1.0) / 2 = 0.75.
    // The last frame has no next sample to blend with and holds the final 0.5.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.5f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(out.left(i), expected[i]) << i;
}

TEST_F(AudioMixerTest, StereoClipsKeepTheirSides) {
    const std::vector<float> frames = {0.25f, -0.5f, 0.25f, -0.5f};
    auto clip = AudioClip::Create("stereo", frames, 2);
    // Four floats in two channels are two frames: samples() counts per channel, not floats.
    ASSERT_EQ(clip->samples(), 2);
    mixer.Play(*clip, {});
    const Stereo out = Render(3);
    EXPECT_EQ(out.left(0), 0.25f);
    EXPECT_EQ(out.right(1), -0.5f);
    EXPECT_EQ(out.left(2), 0.0f);
}

// A lower number means more important. Only voices whose number is at least the newcomer's may be
// stolen. Among them the highest number goes first, and the oldest of equals. In the last row a
// newcomer at 100 may take 250, 100 or the second 250, and it takes index 1, the older 250. In the
// row before, every playing number is below 128, so the newcomer is dropped.
TEST_F(AudioMixerTest, AFullMixerStealsTheLeastImportantOldestVoice) {
    struct Case {
        const char* name;
        std::vector<int> playing;  // priorities, oldest first
        int newcomer;
        int stolen;  // index into playing, -1: the newcomer is dropped
    };
    const std::vector<Case> cases = {
        {"equals give way oldest first", {128, 128, 128, 128}, 128, 0},
        {"the least important goes", {200, 50, 128, 128}, 128, 0},
        {"least important even when newer", {128, 200, 128, 128}, 128, 1},
        {"more important voices are never stolen", {50, 60, 10, 0}, 128, -1},
        {"only voices at or below the newcomer count", {0, 250, 100, 250}, 100, 1},
    };
    for (const Case& c : cases) {
        // A mixer per row starts the stolen and dropped counters at zero. Its voices loop, so none
        // can end by itself and free a slot.
        AudioMixer m(4, 44100);
        std::vector<VoiceId> ids;
        for (int p : c.playing)
            ids.push_back(m.Play(*half, {.loop = true, .priority = p}));
        const VoiceId newcomer = m.Play(*half, {.priority = c.newcomer});
        // A dropped newcomer gets an id that tests false.
        EXPECT_EQ(static_cast<bool>(newcomer), c.stolen >= 0) << c.name;
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(m.IsActive(ids[i]), static_cast<int>(i) != c.stolen) << c.name << ", voice " << i;
        EXPECT_EQ(m.stolenCount(), c.stolen >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(m.droppedCount(), c.stolen >= 0 ? 0 : 1) << c.name;
        // Stealing swaps one voice for another and dropping changes nothing, so the mixer stays
        // full either way.
        EXPECT_EQ(m.ActiveCount(), 4) << c.name;
    }
}

TEST_F(AudioMixerTest, OwnersChangeStopAndPauseTheirVoicesTogether) {
    const VoiceId main = mixer.Play(*half, {.loop = true, .owner = 7});
    const VoiceId shot = mixer.Play(*half, {.gainScale = 0.5f, .loop = true, .owner = 7});
    const VoiceId other = mixer.Play(*half, {.loop = true, .owner = 8});
    EXPECT_EQ(mixer.OwnerVoiceCount(7), 2);
    // The owner's level does not replace a voice's own gainScale: the first voice gives 0.5 * 0.5
    // = 0.25 and the second half of that, 0.125. Owner 8 is untouched at 0.5.
    mixer.SetOwnerLevels(7, 0.5f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.25f + 0.125f + 0.5f);
    mixer.SetOwnerPaused(7, true);
    EXPECT_FALSE(mixer.IsOwnerPlaying(7));
    EXPECT_TRUE(mixer.IsOwnerPlaying(8));
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.5f);
    mixer.StopOwner(7);
    EXPECT_FALSE(mixer.IsActive(main));
    EXPECT_FALSE(mixer.IsActive(shot));
    EXPECT_TRUE(mixer.IsActive(other));
}

TEST_F(AudioMixerTest, StaleIdsNameNothing) {
    AudioMixer one(1, 44100);
    const VoiceId first = one.Play(*half, {.loop = true});
    // The only slot is taken and the priorities are equal, so this steals it. Both ids then carry
    // the same index, and only the serial tells them apart.
    const VoiceId second = one.Play(*half, {.volume = 0.5f});
    ASSERT_TRUE(second);
    EXPECT_EQ(first.index, second.index);
    one.Stop(first);
    one.SetOwnerLevels(0, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(one.IsActive(second)) << "stopping a stolen voice's old id leaves its new sound alone";
    // An empty id and an index beyond the slots both have to answer false, even when the serial is
    // a live one.
    EXPECT_FALSE(one.IsActive(VoiceId{}));
    EXPECT_FALSE(one.IsActive(VoiceId{99, second.serial}));
    // A second mixer never hands out an id that the first one used.
    AudioMixer two(1, 44100);
    const VoiceId fresh = two.Play(*half, {});
    // Both mixers have a single slot, so the index alone could not tell these ids apart. The
    // serials must differ across mixers as well.
    EXPECT_NE(fresh, second);
}

TEST_F(AudioMixerTest, FreeingAClipStopsOnlyItsVoices) {
    auto doomed = LevelClip(0.25f, 100);
    const VoiceId a = mixer.Play(*doomed, {.loop = true});
    const VoiceId b = mixer.Play(*half, {.loop = true});
    // The voices have to let go of the clip before its memory is freed.
    mixer.StopClip(doomed.get());
    doomed.reset();
    EXPECT_FALSE(mixer.IsActive(a));
    EXPECT_TRUE(mixer.IsActive(b));
    EXPECT_EQ(Render(4).left(3), 0.5f);
}

TEST_F(AudioMixerTest, SeekAndStartOffsetMoveThePlayhead) {
    const VoiceId v = mixer.Play(*half, {.startSeconds = 50.0 / 44100.0});
    EXPECT_NEAR(mixer.PositionSeconds(v), 50.0 / 44100.0, 1e-9);
    // Frame 90 leaves ten frames of the clip, indexes 0 to 9.
    mixer.Seek(v, 90.0 / 44100.0);
    const Stereo out = Render(20);
    EXPECT_EQ(out.left(9), 0.5f);
    EXPECT_EQ(out.left(10), 0.0f);
    // The clip lasts only 100 / 44100 seconds, about 2.3 ms, so no voice is started and the id
    // tests false.
    EXPECT_FALSE(mixer.Play(*half, {.startSeconds = 1.0}));  // past the end
}

TEST_F(AudioMixerTest, ZeroPitchHoldsTheSoundAndOddValuesAreTamed) {
    const VoiceId v = mixer.Play(*half, {.pitch = 0.0f});
    // Ten times the clip's length passes, but at pitch 0 the playhead never moves and so never
    // reaches the end.
    Render(1000);
    EXPECT_TRUE(mixer.IsActive(v));
    // These voices were started without an owner and answer to owner 0. Silence on the right shows
    // that the NaN volume became 0, since a pan far to the right would not mute that side.
    mixer.SetOwnerLevels(0, std::nanf(""), -3.0f, 99.0f);
    const Stereo out = Render(2);
    EXPECT_EQ(out.left(0), 0.0f);
    EXPECT_EQ(out.right(0), 0.0f);
}

TEST_F(AudioMixerTest, RenderingAllocatesNothing) {
    // The four pitches make the mixer resample nearly every voice, and the voices fill it.
    for (int i = 0; i < 4; ++i)
        mixer.Play(*half, {.pitch = 0.7f + 0.1f * static_cast<float>(i), .loop = true});
    Stereo out(1024);
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
        mixer.Render(out.data(), out.frames());
        // The first pass finds the mixer full and steals a loop. That 100-frame sound ends within
        // the next 1024 frames, so later passes take the free slot. Both ways of starting a voice
        // are therefore counted.
        mixer.Play(*half, {});
    }
    EXPECT_EQ(counter.Count(), 0);
}

TEST(AudioClipTest, RefusesFormatsItCannotPlay) {
    log::ResetCounts();
    const std::vector<float> three = {0.0f, 0.1f, 0.2f};
    // The four refusals are for three channels, for three samples that do not divide into two
    // channels, for a frequency of zero and for one that is too high. Each one logs a single
    // error.
    EXPECT_EQ(AudioClip::Create("bad", three, 3), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", three, 2), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", three, 1, 0), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", three, 1, 500000), nullptr);
    EXPECT_EQ(log::Count(LogLevel::Error), 4);
    auto ok = AudioClip::Create("ok", three, 1, 30);
    ASSERT_NE(ok, nullptr);
    // Three samples at 30 Hz last a tenth of a second.
    EXPECT_FLOAT_EQ(ok->length(), 0.1f);
    EXPECT_EQ(ok->name(), "ok");
    const std::vector<int16_t> pcm = {-32768, 0, 16384};
    auto fromPcm = AudioClip::CreatePcm16("pcm", pcm);
    ASSERT_NE(fromPcm, nullptr);
    // 16-bit samples are divided by 32768, so the lowest value maps to exactly -1 and 16384 to
    // 0.5.
    EXPECT_EQ(fromPcm->data()[0], -1.0f);
    EXPECT_EQ(fromPcm->data()[2], 0.5f);
    // Refused data must leave the clip as it was, with its three samples.
    EXPECT_FALSE(ok->SetData(three, 2, 44100));
    EXPECT_EQ(ok->samples(), 3);
}

}  // namespace
