// Real SDL audio devices: the disk driver writes what the card would play, the dummy driver stands in
// for a missing card, and no driver at all leaves the game silent but running.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/synth/mixing.h"
#include "tests/platform/audio/clips.h"
#include "tests/platform/system/env_guard.h"

using namespace platform;
using platform::synth::Peak;
using quarrow::test::SineClip;

namespace {

// Only the test thread sleeps here. SDL's own audio thread goes on asking the service for buffers,
// which is how sound time passes in these tests.
void Wait(int aMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(aMilliseconds));
}

// Reads a headerless file of native floats. A file that cannot be opened gives an empty vector, so
// the size checks in the tests fail with a message rather than a crash.
std::vector<float> ReadFloats(const std::string& aPath) {
    std::vector<float> samples;
    std::FILE* f = std::fopen(aPath.c_str(), "rb");
    if (!f) return samples;
    float buffer[1024];
    size_t n;
    while ((n = std::fread(buffer, sizeof(float), 1024, f)) > 0)
        samples.insert(samples.end(), buffer, buffer + n);
    std::fclose(f);
    return samples;
}

// World contents, mute and master volume outlive a single service, so they are put back around
// each test. The services are locals of the tests or of RecordThroughDisk, so they are gone before
// TearDown runs.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Current().Reset();
        AudioService::SetMuted(false);
        AudioService::SetMasterVolume(1.0f);
    }
    void TearDown() override {
        World::Current().Reset();
        AudioService::SetMuted(false);
    }

    // Plays a looping sine through SDL's disk driver for a while and returns what it wrote.
    std::vector<float> RecordThroughDisk(bool aMuted) {
        // The process id keeps test processes running side by side out of each other's recordings.
        const std::string file = ::testing::TempDir() + "quarrow_audio_" + std::to_string(::getpid()) +
                                 (aMuted ? "_muted.raw" : "_playing.raw");
        // A file left over from an earlier run could satisfy the size check even if nothing was
        // written this time.
        std::remove(file.c_str());
        // SDL reads these variables when audio is initialised and the device is opened, so they
        // must be set before the service is constructed.
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", file.c_str());
        // Set before the service exists, so that even the first buffer written is already muted.
        AudioService::SetMuted(aMuted);
        auto clip = SineClip(440.0f, 0.25f);
        {
            // The inner scope ends the service, and with it the device, before the file is read
            // back.
            AudioService audio({.mode = AudioMode::Device, .bufferFrames = 512});
            EXPECT_EQ(audio.mode(), AudioMode::Device);
            EXPECT_EQ(audio.driver(), "disk");
            AudioSource* source = World::Current().CreateObject("speaker")->AddComponent<AudioSource>();
            source->SetClip(clip.get());
            source->SetLoop(true);
            source->Play();
            EXPECT_TRUE(source->isPlaying());
            Wait(300);
            source->Stop();
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the service closes what it opened";
        std::vector<float> samples = ReadFloats(file);
        std::remove(file.c_str());
        return samples;
    }

    test::EnvGuard env;
};

TEST_F(AudioDeviceTest, ThroughTheDiskDriverAPlayingClipIsHeard) {
    const std::vector<float> samples = RecordThroughDisk(false);
    // One buffer is 512 stereo frames, which is 1024 floats. The bar is kept that low because how
    // much gets written in 300 ms depends on thread scheduling.
    ASSERT_GE(samples.size(), 2u * 512u) << "the disk driver wrote at least one buffer";
    // SineClip has an amplitude of 0.5 by default, so the peak should come close to that. The
    // upper bound leaves room only for rounding.
    EXPECT_GT(Peak(samples), 0.4f);
    EXPECT_LE(Peak(samples), 0.5001f);
}

TEST_F(AudioDeviceTest, ThroughTheDiskDriverAMutedGameIsSilent) {
    const std::vector<float> samples = RecordThroughDisk(true);
    ASSERT_GE(samples.size(), 2u * 512u);
    // Together with the size check this tells muted from not running: the device still wrote
    // buffers, and every float in them is zero.
    EXPECT_EQ(Peak(samples), 0.0f);
}

TEST_F(AudioDeviceTest, SoundsEndInRealTimeOnTheDummyDriver) {
    env.Set("SDL_AUDIODRIVER", "dummy");
    AudioService audio({.mode = AudioMode::Device});
    ASSERT_EQ(audio.driver(), "dummy");
    auto clip = SineClip(880.0f, 0.05f);
    AudioSource* source = World::Current().CreateObject("speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip.get());
    EXPECT_TRUE(source->isPlaying());
    // Polls for up to 200 times 10 ms and leaves as soon as the sound ends, so a slow machine gets
    // time without making a fast one wait.
    for (int i = 0; i < 200 && source->isPlaying(); ++i)
        Wait(10);
    EXPECT_FALSE(source->isPlaying()) << "a 50 ms one-shot ends within two seconds";
    // Freeing a clip while the audio thread plays it is safe.
    source->SetClip(clip.get());
    // Looping rules out a natural end, so only the freed clip can explain why the source stops
    // below.
    source->SetLoop(true);
    source->Play();
    // Gives the audio thread time to get into the clip before it is freed.
    Wait(30);
    clip.reset();
    Wait(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioDeviceTest, WithoutASoundCardTheDummyDriverTakesOver) {
    // SDL refuses an unknown driver name, so opening the device succeeds only through the
    // service's default fallback. The mode stays Device, since a device is open after all.
    env.Set("SDL_AUDIODRIVER", "no-such-sound-card");
    AudioService audio({.mode = AudioMode::Device});
    EXPECT_EQ(audio.mode(), AudioMode::Device);
    EXPECT_EQ(audio.driver(), "dummy");
    auto clip = SineClip(440.0f, 0.1f);
    AudioSource* source = World::Current().CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Wait(20);
}

TEST_F(AudioDeviceTest, WithNoDriverAtAllTheGameRunsSilent) {
    env.Set("SDL_AUDIODRIVER", "no-such-sound-card");
    {
        // The fallback name is unknown too, so both attempts fail and the constructor settles for
        // Off.
        AudioService audio({.mode = AudioMode::Device, .fallbackDriver = "no-such-fallback"});
        EXPECT_EQ(audio.mode(), AudioMode::Off);
        EXPECT_FALSE(audio.active());
        EXPECT_TRUE(audio.driver().empty());
        auto clip = SineClip(440.0f, 0.1f);
        AudioSource* source = World::Current().CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip.get());
        // The calls a running game makes must all be harmless without a device. No voice starts,
        // so isPlaying stays false even right after Play.
        source->Play();
        source->PlayOneShot(clip.get());
        EXPECT_FALSE(source->isPlaying());
        audio.Update();
    }
    // The failed attempts must not leave SDL's audio subsystem initialised either.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
