// Audio sources on game objects, mixed by an offline audio service so that every sample is known.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/runtime.h"
#include "platform/synth/game_recipes.h"
#include "platform/synth/renderer.h"
#include "tests/platform/audio/clips.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/clean_world.h"

using namespace platform;
using quarrow::test::LevelClip;
using quarrow::test::Stereo;

namespace {

// Calls on the source reach the mixer of the offline service, and the test pulls the result out
// with Render. Nothing runs in between, so frame counts decide exactly when a sound ends. The clip
// is a constant 0.5, which makes each output sample the sum of the gains at work.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        service = std::make_unique<AudioService>(AudioSettings{.mode = AudioMode::Offline, .voices = 8});
        source = World::Current().CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip.get());
    }
    void TearDown() override {
        // The world goes first, so that sources are destroyed while the service they play on still
        // exists.
        Clean();
        service.reset();
    }
    static void Clean() {
        ::quarrow::test::CleanWorld();
        AudioService::SetMuted(false);
        AudioService::SetMasterVolume(1.0f);
    }

    Stereo Render(int aFrames) {
        Stereo out(aFrames);
        service->Render(out.data(), aFrames);
        return out;
    }
    // Counts what the mixer really holds, which isPlaying cannot show: it says the same for one
    // voice as for three.
    int Voices() {
        return service->WithMixer([](AudioMixer& aMixer) { return aMixer.ActiveCount(); });
    }

    // 441 frames: ten milliseconds.
    std::unique_ptr<AudioClip> clip = LevelClip(0.5f, 441);
    std::unique_ptr<AudioService> service;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayPlaysTheClipOnceAndStops) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const Stereo out = Render(441);
    EXPECT_EQ(out.left(0), 0.5f);
    EXPECT_EQ(out.left(440), 0.5f);
    // The voice is over once its last frame has been rendered. No further buffer is needed to
    // notice the end.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Render(10).Peak(), 0.0f);
}

TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfLayering) {
    source->Play();
    Render(200);
    source->Play();
    // A second voice here would mean that Play layered the clip over itself. Without the restart,
    // 200 + 400 frames would also run past the 441 of the clip.
    EXPECT_EQ(Voices(), 1);
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    Render(400);
    EXPECT_TRUE(source->isPlaying()) << "restarted at 200, so 400 frames later it still plays";
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStoppedAndLoopCanBeTurnedOff) {
    source->SetLoop(true);
    source->Play();
    // More than eleven passes through the clip, so the last frame is audible only if the loop
    // wraps.
    const Stereo out = Render(5000);
    EXPECT_EQ(out.left(4999), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Render(100).Peak(), 0.0f);

    source->Play();
    // Turning the loop off reaches the voice that is already playing. It finishes the pass it is
    // in, here a whole one of 441 frames.
    source->SetLoop(false);
    Render(441);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverThePlayedClipAndStopEndsThemAll) {
    auto quiet = LevelClip(0.25f, 100);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(quiet.get());
    // The second argument scales this one shot only: 0.25 * 0.5 = 0.125 on top of the loop's 0.5
    // and the first shot's 0.25.
    source->PlayOneShot(quiet.get(), 0.5f);
    EXPECT_EQ(Voices(), 3);
    Stereo out = Render(150);
    EXPECT_FLOAT_EQ(out.left(0), 0.5f + 0.25f + 0.125f);
    EXPECT_FLOAT_EQ(out.left(120), 0.5f) << "the one-shots ended, the loop goes on";

    // A fresh one-shot is needed because the earlier two have ended. Stop has to end it along with
    // the loop.
    source->PlayOneShot(quiet.get());
    source->Stop();
    EXPECT_EQ(Voices(), 0);

    // A one-shot alone counts as playing, and Play does not cut it.
    source->SetLoop(false);
    source->PlayOneShot(quiet.get());
    EXPECT_TRUE(source->isPlaying());
    // Play restarts only the source's own clip, so the one-shot stays as the second voice.
    source->Play();
    EXPECT_EQ(Voices(), 2);
    log::ResetCounts();
    source->PlayOneShot(nullptr);
    EXPECT_EQ(log::Count(LogLevel::Warning), 1);
}

TEST_F(AudioSourceTest, PauseHoldsEverythingAndUnPauseGoesOn) {
    auto quiet = LevelClip(0.25f, 1000);
    source->Play();
    source->PlayOneShot(quiet.get());
    Render(100);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // 2000 frames would outlast both sounds if the pause let them run on.
    EXPECT_EQ(Render(2000).Peak(), 0.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 0.5 + 0.25 shows that both the clip and the one-shot came back.
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.75f);
    // 100 frames before the pause and one after it. The paused stretch does not count.
    EXPECT_NEAR(source->time(), 101.0f / 44100.0f, 1e-6f);
}

TEST_F(AudioSourceTest, LevelChangesApplyToWhatIsPlaying) {
    source->SetLoop(true);
    source->Play();
    // The setters work on the running voice at once, with no frame update in between.
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.25f);
    source->SetPanStereo(1.0f);
    Stereo out = Render(1);
    EXPECT_FLOAT_EQ(out.left(0), 0.0f);
    EXPECT_FLOAT_EQ(out.right(0), 0.25f);
    source->SetMute(true);
    EXPECT_EQ(Render(10).Peak(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source still plays";
    source->SetMute(false);
    source->SetPitch(2.0f);
    // Twelve frames have been rendered by now, the muted ones included, so the playhead is set
    // back to zero. Ten frames at pitch 2 then cover 20 samples.
    source->SetTime(0.0f);
    Render(10);
    EXPECT_NEAR(source->time(), 20.0f / 44100.0f, 1e-6f);
}

TEST_F(AudioSourceTest, MasterVolumeAndMuteCoverEverySource) {
    source->SetLoop(true);
    source->Play();
    AudioService::SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.25f);
    AudioService::SetMuted(true);
    EXPECT_EQ(Render(100).Peak(), 0.0f);
    // A new service starts with the process's master settings.
    source->Stop();
    // The old service is gone before the new one is built. Mute and master volume belong to the
    // process rather than to a service, so the new one starts muted and, once unmuted, plays at
    // 0.5 * 0.5 = 0.25.
    service.reset();
    service = std::make_unique<AudioService>(AudioSettings{.mode = AudioMode::Offline});
    source->Play();
    EXPECT_EQ(Render(100).Peak(), 0.0f);
    EXPECT_TRUE(AudioService::muted());
    AudioService::SetMuted(false);
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.25f);
}

// Disabling the component, deactivating its object and destroying the object are three different
// paths, and each must free the voices. Play is called again before each one so that there is
// something to stop.
TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_EQ(Voices(), 0);
    source->SetEnabled(true);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_EQ(Voices(), 0);
    source->gameObject()->SetActive(true);
    source->Play();
    // The loop and the one-shot are separate voices, and destroying the object has to end both.
    source->PlayOneShot(clip.get());
    World::Current().DestroyImmediate(source->gameObject());
    EXPECT_EQ(Voices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    source->SetPlayOnAwake(true);
    // SetUp added the component already enabled, before the flag was set. Only a fresh switch from
    // disabled to enabled can start the clip.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, FreeingAPlayingClipStopsItAndTheSourceForgetsIt) {
    source->SetLoop(true);
    source->Play();
    // The source still points at the clip when it is freed. The voice must end and the pointer
    // must be cleared, or the next Play would use freed memory.
    clip.reset();
    EXPECT_EQ(Voices(), 0);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_EQ(Render(100).Peak(), 0.0f);
    log::ResetCounts();
    source->Play();
    EXPECT_EQ(log::Count(LogLevel::Warning), 1) << "playing with no clip is reported";
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FreeingAClipStopsItOnAServiceThatWasReplacedToo) {
    auto other = LevelClip(0.5f, 441);
    // Started directly on the older service's mixer, because a source would play on whichever
    // service is current.
    const VoiceId v =
        service->WithMixer([&](AudioMixer& aMixer) { return aMixer.Play(*other, {.loop = true}); });
    AudioService newer({.mode = AudioMode::Offline});
    EXPECT_EQ(AudioService::Current(), &newer);
    // Freeing the clip has to reach every living service, not just the current one.
    other.reset();
    EXPECT_FALSE(service->WithMixer([&](AudioMixer& aMixer) { return aMixer.IsActive(v); }));
}

// At full blend the gain is minimum distance / distance, held at the value for the maximum
// distance beyond it. Four units away gives 1/4, ten gives 1/10 and a hundred gives 1/20. The pan
// follows the direction from the listener: ahead and behind are centred, and straight to the right
// leaves the left side silent.
TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
    GameObject* ears = World::Current().CreateObject("camera");
    ears->AddComponent<AudioListener>();
    ASSERT_NE(AudioListener::current(), nullptr);
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(20.0f);
    source->transform()->SetPosition({0, 0, 4});  // straight ahead, four units away
    source->Play();
    Stereo out = Render(1);
    EXPECT_FLOAT_EQ(out.left(0), 0.5f / 4.0f);
    EXPECT_FLOAT_EQ(out.right(0), 0.5f / 4.0f);

    // Moving right: the frame update follows it.
    source->transform()->SetPosition({10, 0, 0});
    // Moving the transform alone does not change a playing voice. The frame update works out its
    // distance and pan again.
    service->Update();
    out = Render(1);
    EXPECT_FLOAT_EQ(out.left(0), 0.0f);
    EXPECT_FLOAT_EQ(out.right(0), 0.5f / 10.0f);
    // Beyond the maximum distance it gets no quieter.
    source->transform()->SetPosition({0, 0, -100});
    service->Update();
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.5f / 20.0f);
    // Half blended: halfway between flat and positioned.
    source->SetSpatialBlend(0.5f);
    // Half flat at 1 and half positioned at 1/20 make 0.525, times the clip's 0.5. Unlike a move,
    // setting the blend takes effect without an update.
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.5f * (0.5f + 0.5f / 20.0f));
    // Without a listener every source is flat.
    World::Current().DestroyImmediate(ears);
    EXPECT_EQ(AudioListener::current(), nullptr);
    service->Update();
    // The blend is still 0.5, yet the full level returns: with no listener there is no distance to
    // measure.
    EXPECT_FLOAT_EQ(Render(1).left(0), 0.5f);
}

TEST_F(AudioSourceTest, FramesWithPlayingSourcesAllocateNothingOnceWarm) {
    ApplicationSettings settings;
    settings.fixedFrameTime = 1.0f / 60.0f;
    Application app(settings);
    service->Install(app);
    World::Current().CreateObject("camera")->AddComponent<AudioListener>();
    source->SetSpatialBlend(1.0f);
    source->SetLoop(true);
    source->Play();
    // 735 frames are one sixtieth of a second at 44100 Hz, the same as the fixed frame time.
    Stereo out(735);
    auto frames = [&](int aCount) {
        for (int i = 0; i < aCount; ++i) {
            // A new position each frame forces the distance and pan to be worked out again. The
            // 441-frame one-shot ends within the same 735-frame render, so voices do not pile up.
            source->transform()->SetPosition({static_cast<float>(i % 7), 0, 3});
            source->PlayOneShot(clip.get(), 0.3f);
            app.Frame();
            service->Render(out.data(), out.frames());
            (void)source->isPlaying();
        }
    };
    // Allocations made while buffers first grow are allowed, so these frames run before the
    // counter exists.
    frames(10);
    quarrow::test::AllocationCounter counter;
    frames(120);
    EXPECT_EQ(counter.Count(), 0);
}

TEST(AudioHeadlessTest, WithoutAudioSourcesAreSilentNoOps) {
    World::Current().Reset();
    auto clip = LevelClip(0.5f, 100);
    {
        AudioService off({.mode = AudioMode::Off});
        EXPECT_EQ(off.mode(), AudioMode::Off);
        EXPECT_FALSE(off.active());
        AudioSource* s = World::Current().CreateObject("speaker")->AddComponent<AudioSource>();
        s->SetClip(clip.get());
        s->Play();
        s->PlayOneShot(clip.get());
        s->Pause();
        s->UnPause();
        s->SetVolume(0.2f);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f);
        Stereo out(10);
        // The buffer starts as zeros, which would hide a Render that does nothing. Filled with
        // ones, it proves that the service writes the silence itself.
        out.samples.assign(out.samples.size(), 1.0f);
        off.Render(out.data(), out.frames());
        EXPECT_EQ(out.Peak(), 0.0f);
        off.Update();
        s->Stop();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a headless run initialises no audio at all";
    }
    // With no service at all.
    EXPECT_EQ(AudioService::Current(), nullptr);
    AudioSource* s = World::Current().CreateObject("speaker")->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    // Nothing can take the sound now, so a source must cope without a service. The static mute
    // calls below must do so too, and they end unmuted for the tests that follow.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    AudioService::SetMuted(true);
    AudioService::SetMuted(false);
    World::Current().Reset();
}

}  // namespace

namespace {

// The game's own sounds come from the generator as mono 44.1 kHz buffers and play sample for sample.
TEST(AudioSynthClipTest, GeneratedClipsPlayAsRendered) {
    World::Current().Reset();
    AudioService audio({.mode = AudioMode::Offline});
    // Recipes are looked up by name, rendered to samples and wrapped in a clip, then played back
    // through a source.
    for (const char* name : {"snd_coin", "snd_click", "snd_hit_wood"}) {
        const synth::Recipe* recipe = synth::FindGameRecipe(name);
        ASSERT_NE(recipe, nullptr) << name;
        const synth::Clip rendered = synth::Render(*recipe);
        auto clip = AudioClip::Create(rendered.name(), rendered.samples(), 1, rendered.sampleRate());
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FLOAT_EQ(clip->length(), rendered.Duration()) << name;
        AudioSource* source = World::Current().CreateObject(name)->AddComponent<AudioSource>();
        source->PlayOneShot(clip.get());
        // The ten spare frames run past the end of the clip, so its voice is over before the clip
        // is freed at the end of the pass.
        Stereo out(clip->samples() + 10);
        audio.Render(out.data(), out.frames());
        const auto samples = rendered.samples();
        for (size_t i = 0; i < samples.size(); ++i) {
            // Exact equality holds because the gain is 1, the pan is centred and no resampling
            // changes the samples. Any rounding on the way would show here.
            ASSERT_EQ(out.left(static_cast<int>(i)), samples[i]) << name << " sample " << i;
            ASSERT_EQ(out.right(static_cast<int>(i)), samples[i]) << name << " sample " << i;
        }
        EXPECT_FALSE(source->isPlaying()) << name;
    }
    World::Current().Reset();
}

}  // namespace
