// Instant sounds: clip choice (random, in turn), pitch, the pooled life through a preset and the
// system, mixing in the offline audio mode, broken set-ups, and no allocation once warm.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "framework/core/mox_entity.h"
#include "game/effects/embed_sound.h"
#include "game/effects/instant_sound.h"
#include "game/effects/instant_sound_node.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "tests/game/effects/effects_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace quarrow;
using moxwork::core::MoxEngine;
using moxwork::pools::MoxPool;

namespace {

// The tests make pooled sounds through the preset of an instantiated holder, then advance time
// with Frame or Frames, which runs the engine and the sound system in it. Results are read from
// the sound and its source, from the engine's node list and from the free count of the pool.
// Samples are mixed when a test asks for them through Peak or Render, apart from the frames.
class InstantSounds : public test::EffectsTest {
protected:
    // The base set-up comes first: it cleans the world and sets the asset root that AddPools and
    // Instantiate load from.
    void SetUp() override {
        EffectsTest::SetUp();
        audio = std::make_unique<platform::AudioService>(
            platform::AudioSettings{.mode = platform::AudioMode::Offline});
        AddPools("Data/sounds_pool");
        platform::GameObject* holder = platform::Instantiate("Presets/feedback");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // preset.
        ASSERT_NE(holder, nullptr);
        preset = holder->GetComponent<SoundPreset>();
        nodes = MoxEngine::GetNodes<InstantSoundNode>();
    }
    // The base goes first, so the application, pools and world are cleared while the audio service
    // still stands. Resetting an already empty pointer, as after the test without audio, does
    // nothing.
    void TearDown() override {
        EffectsTest::TearDown();
        audio.reset();
    }
    // The name of the clip a sound last started ("pop", "click", "coin").
    static std::string ClipOf(const InstantSound* aSound) {
        const platform::AudioClip* clip = aSound->Source()->clip();
        return clip ? clip->name() : std::string();
    }
    // Makes the sound of aId, lets it finish and go back, and returns the clip it played.
    std::string MakeAndFinish(SoundId aId) {
        // The clip name is read before the frames run, while the sound is still out. A refused
        // Make gives a word that matches no clip, so the caller's comparison fails readably.
        InstantSound* sound = preset->Make(aId);
        if (!sound) return "nothing";
        const std::string clip = ClipOf(sound);
        // 30 frames of 1/60 s are half a second, which has to outlast the clip for the check below
        // to hold.
        Frames(30);
        EXPECT_FALSE(sound->gameObject()->activeSelf()) << "back in its pool after its clip";
        return clip;
    }
    float Peak(int aFrames) { return test::RenderedPeak(*audio, aFrames); }

    std::unique_ptr<platform::AudioService> audio;
    SoundPreset* preset = nullptr;
    moxwork::core::MoxNodeList<InstantSoundNode>* nodes = nullptr;
};

TEST_F(InstantSounds, AMadeSoundIsMixedForItsClipsLengthThenGoesBack) {
    EXPECT_EQ(preset->Get(SoundId::Hit), "snd_one");
    InstantSound* sound = preset->Make(SoundId::Hit, {2, 0, 1});
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->Entity()->IsAddedToEngine());
    EXPECT_EQ(nodes->Count(), 1);
    EXPECT_EQ(sound->transform()->position(), platform::Vector3(2, 0, 1));
    EXPECT_FLOAT_EQ(sound->Duration(), sound->Source()->clip()->length());
    EXPECT_NEAR(sound->Duration(), 0.1f, 1e-3f) << "snd_pop lasts 0.1 s";
    EXPECT_TRUE(sound->Source()->isPlaying());
    // Rendering runs no engine frame, so the sound's own time has not moved yet when the seven
    // frames below begin.
    EXPECT_GT(Peak(2205), 0.3f) << "the clip is rendered, not silent";
    Frames(5);  // 0.083 s
    EXPECT_TRUE(sound->IsPlaying());
    Frames(2);  // 0.117 s
    EXPECT_FALSE(sound->gameObject()->activeSelf());
    EXPECT_FALSE(sound->Entity()->IsAddedToEngine());
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_EQ(Available("snd_one"), 1);
    EXPECT_EQ(Peak(2205), 0.0f) << "returned: the source stopped";
}

TEST_F(InstantSounds, TwoMakesInOneFramePlayTwoPooledSounds) {
    InstantSound* a = preset->Make(SoundId::Pickup);
    InstantSound* b = preset->Make(SoundId::Pickup);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
    EXPECT_EQ(nodes->Count(), 2);
    // The mixer is asked as well, because two sounds that call themselves playing do not prove
    // that two sources are being mixed.
    EXPECT_EQ(audio->WithMixer([](platform::AudioMixer& aMixer) { return aMixer.ActiveCount(); }), 2);
    // No frame runs between the three calls, so neither sound can have gone back and the pool has
    // nothing left to give.
    EXPECT_EQ(preset->Make(SoundId::Pickup), nullptr) << "both are out";
}

// With a single clip the step to the next one must wrap back to index 0 on each play.
TEST_F(InstantSounds, OneClipInTurnAlwaysPlaysThatClip) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MakeAndFinish(SoundId::Hit), "pop") << "play " << i;
}

TEST_F(InstantSounds, InTurnStartsAtItsFirstClipAndStepsOncePerPooledPlay) {
    // Three clips from index 1: each play moves on one; going back to the pool moves nothing, so the
    // pooled sound plays its clips in their authored order.
    std::vector<std::string> played;
    // Six plays are two full rounds: indices 1, 2, 0, 1, 2, 0, so the wrap at the end of the list
    // is passed twice.
    for (int i = 0; i < 6; ++i)
        played.push_back(MakeAndFinish(SoundId::StateChanged));
    EXPECT_EQ(played, (std::vector<std::string>{"click", "coin", "pop", "click", "coin", "pop"}));
}

TEST_F(InstantSounds, RandomPlaysReachEveryClipWithinThePitchRange) {
    std::set<std::string> clips;
    // Both start outside the pitch range, so the first play replaces them.
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 60; ++i) {
        InstantSound* sound = preset->Make(SoundId::Pickup);
        ASSERT_NE(sound, nullptr);
        clips.insert(ClipOf(sound));
        low = std::min(low, sound->Source()->pitch());
        high = std::max(high, sound->Source()->pitch());
        // Stopping and running one frame sends the sound back. Without this the pool of two would
        // be empty by the third Make.
        sound->Stop();
        Frame();
    }
    EXPECT_EQ(clips, (std::set<std::string>{"click", "coin", "pop"})) << "both ends come out too";
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    // A pitch fixed at 1 would pass the two range checks above; these two fail unless the draws
    // really spread.
    EXPECT_LT(low, 0.95f);
    EXPECT_GT(high, 1.05f);
}

TEST_F(InstantSounds, PlayAtIsIgnoredWhilePlayingAndOutOfRange) {
    InstantSound* sound = preset->Make(SoundId::StateChanged);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(ClipOf(sound), "click");
    Frame();
    const float left = sound->Duration();
    sound->PlayAt(2);
    EXPECT_EQ(ClipOf(sound), "click") << "the running clip continues";
    EXPECT_FLOAT_EQ(sound->Duration(), left);
    EXPECT_TRUE(sound->Source()->isPlaying());
    sound->Stop();
    EXPECT_TRUE(sound->IsStopped());
    // The list has three clips, so valid indices are 0 to 2: one value lies just below, one just
    // past the end, one far past it.
    for (int index : {-1, 3, 99}) {
        sound->PlayAt(index);
        EXPECT_FALSE(sound->IsPlaying()) << index;
    }
    sound->PlayAt(2);
    EXPECT_EQ(ClipOf(sound), "coin");
    EXPECT_TRUE(problems->lines().empty());
}

TEST_F(InstantSounds, AMissingClipIsReportedAndTheSoundGoesStraightBack) {
    // Make gives null here, yet the pooled object must be free again and its node gone, or each
    // failed play would use up a pool entry.
    EXPECT_EQ(preset->Make(SoundId::Kill), nullptr);
    EXPECT_TRUE(Logged("snd_missing"));
    EXPECT_EQ(Available("snd_missing"), 1);
    EXPECT_EQ(nodes->Count(), 0);
    EXPECT_EQ(preset->Make(SoundId::Explosion), nullptr) << "not mapped";
}

TEST_F(InstantSounds, WithoutAudioSoundsStillRunTheirCourse) {
    audio.reset();  // a headless run: sources are silent no-ops
    InstantSound* sound = preset->Make(SoundId::Hit);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    // Seven frames are 0.117 s, past the 0.1 s clip: the sound's life is timed by frames and needs
    // no mixer.
    Frames(7);
    EXPECT_FALSE(sound->gameObject()->activeSelf());
    EXPECT_EQ(Available("snd_one"), 1);
}

TEST_F(InstantSounds, MakingAndReturningAllocatesNothingOnceWarm) {
    auto cycle = [&] {
        ASSERT_NE(preset->Make(SoundId::Pickup, {1, 0, 0}), nullptr);
        ASSERT_NE(preset->Make(SoundId::Pickup), nullptr);
        ASSERT_NE(preset->Make(SoundId::StateChanged), nullptr);
        ASSERT_NE(preset->Make(SoundId::Hit), nullptr);
        // A third of a second lets the sounds finish, so the next cycle finds both Pickup sounds
        // free again.
        Frames(20);
        std::vector<float> out(2 * 512);
        audio->Render(out.data(), 512);
        ASSERT_EQ(nodes->Count(), 0);
    };
    cycle();
    cycle();
    // Counting starts after two warm-up cycles. The counted loop leaves out the render step, whose
    // local vector would itself allocate.
    test::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(preset->Make(SoundId::Pickup), nullptr);
        ASSERT_NE(preset->Make(SoundId::StateChanged), nullptr);
        Frames(20);
    }
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(InstantSounds, EmbedSoundPlaysItsOwnSourceAtAVariedPitch) {
    platform::GameObject* go = platform::World::Current().CreateObject("door");
    auto* source = go->AddComponent<platform::AudioSource>();
    source->SetClip(platform::Resources::Load<platform::AudioClip>("Sounds/Clips/coin"));
    auto* embed = go->AddComponent<EmbedSound>();
    embed->pitch = 1.5f;
    embed->pitchRandomness = 0.1f;
    for (int i = 0; i < 5; ++i) {
        embed->PlaySound();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_GE(source->pitch(), 1.4f);
        EXPECT_LE(source->pitch(), 1.6f);
    }
    EXPECT_GT(Peak(1024), 0.1f);
    // A clip event named for it plays it too; others do not.
    source->Stop();
    // The event's name decides: this one must leave the stopped source silent.
    embed->OnAnimationEvent(platform::AnimationEventInfo{"Impact"});
    EXPECT_FALSE(source->isPlaying());
    embed->OnAnimationEvent(platform::AnimationEventInfo{"PlaySound"});
    EXPECT_TRUE(source->isPlaying());
    platform::GameObject* mute = platform::World::Current().CreateObject("mute");
    mute->AddComponent<EmbedSound>()->PlaySound();  // reported when it woke; playing does nothing
    EXPECT_TRUE(Logged("mute"));
}

}  // namespace
