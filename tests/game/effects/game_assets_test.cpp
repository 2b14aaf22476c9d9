// The game's own effects and sounds: the pool presets load through the pool loader without a word in
// the log, every pooled template is a complete instant effect or sound, the example presets make every
// id they map, and the prefabs of the particle presets say what the code presets say.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/mox_entity.h"
#include "framework/pools/mox_pool_loader_system.h"
#include "game/effects/instant_effect.h"
#include "game/effects/instant_effect_node.h"
#include "game/effects/instant_sound.h"
#include "game/effects/instant_sound_node.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/fields.h"
#include "platform/render/particle_presets.h"
#include "platform/render/particle_system.h"
#include "platform/synth/game_recipes.h"
#include "tests/game/effects/effects_fixture.h"

using namespace quarrow;
using moxwork::core::MoxEngine;
using moxwork::pools::MoxPool;
using moxwork::pools::MoxPoolPreset;

namespace {

// Runs the shipped assets through the same pools, presets and systems the game uses, with an
// offline audio service so that sound can be rendered without a device. Two tests fill the pools
// with LoadPools, which drives the loader frame by frame, and then look at the pools or make
// effects and sounds from them. The others instantiate prefabs directly and need no pools. Most
// checks loop over what the preset files and folders contain, so an asset added there is covered
// without a change here. A clean run also leaves the fixture's problems log empty.
constexpr const char* kEffectsPool = "Data/effects_pool";
constexpr const char* kSoundsPool = "Data/sounds_pool";

class GameAssets : public test::EffectsTest {
protected:
    // Replaces the test data with the real assets. The base SetUp asks for the root through this
    // virtual, so it is already in force when the base sets the resource root.
    std::string AssetRoot() const override { return QUARROW_SOURCE_DIR "/assets"; }

    void SetUp() override {
        EffectsTest::SetUp();
        audio = std::make_unique<platform::AudioService>(
            platform::AudioSettings{.mode = platform::AudioMode::Offline});
    }
    // The base goes first, so the service is still there while the world and its audio sources are
    // cleaned up.
    void TearDown() override {
        EffectsTest::TearDown();
        audio.reset();
    }
    // Loads both presets the way the game starts: ten pool items a frame.
    void LoadPools() {
        moxwork::pools::MoxPoolLoaderSystem loader;
        bool done = false;
        // The callback holds a reference to the local flag, which works because the loader is a
        // local too and is finished with before this function returns.
        loader.SetCountPerStep(10)->AddPresets({kEffectsPool, kSoundsPool})->OnComplete([&] { done = true; });
        loader.StartLoading();
        // Loading advances only as frames run. The cap of 20 frames at ten items each leaves room
        // for about 200 items, and a loader that never completes fails the assertion instead of
        // hanging the test.
        for (int i = 0; i < 20 && !done; ++i)
            Frame();
        ASSERT_TRUE(done);
    }
    // Expects a path that loads, as the result is dereferenced directly. The preset belongs to the
    // resources, so the reference must not be used after TearDown unloads them.
    static const MoxPoolPreset& Preset(const char* aPath) {
        return *platform::Resources::Load<MoxPoolPreset>(aPath);
    }
    // The prefabs of one folder under the asset root, as resource paths.
    static std::vector<std::string> PrefabsIn(const std::string& aFolder) {
        std::vector<std::string> paths;
        for (const auto& e :
             std::filesystem::directory_iterator(platform::Resources::Root() + "/" + aFolder)) {
            const std::string file = e.path().filename().string();
            const std::string suffix = ".prefab.json";
            // The strict comparison leaves out a file named by the suffix alone. For
            // "fx_pickup.prefab.json", 21 characters less the suffix's 12 leave "fx_pickup", since
            // resource paths carry no extension.
            if (file.size() > suffix.size() && file.ends_with(suffix))
                paths.push_back(aFolder + "/" + file.substr(0, file.size() - suffix.size()));
        }
        // Directory order is unspecified, so sorting makes the tests visit the prefabs in the same
        // order on each machine.
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    std::unique_ptr<platform::AudioService> audio;
};

TEST_F(GameAssets, ThePoolPresetsLoadThroughTheLoaderWithoutAWord) {
    LoadPools();
    const MoxPoolPreset& effects = Preset(kEffectsPool);
    const MoxPoolPreset& sounds = Preset(kSoundsPool);
    // Equal totals mean that each item got a container of its own and that nothing else created
    // one.
    EXPECT_EQ(MoxPool::Containers().size(), effects.items.size() + sounds.items.size());
    for (const MoxPoolPreset* preset : {&effects, &sounds}) {
        for (const MoxPoolPreset::Item& item : preset->items) {
            EXPECT_GT(item.initialSize, 0) << item.template_.name();
            // Available gives -1 for a pool that does not exist, so a missing pool fails here as
            // well as one with copies missing.
            EXPECT_EQ(Available(item.template_.name()), item.initialSize) << item.template_.name();
        }
    }
    // The loop above accepts whatever the presets list. These names are spelled out so that
    // dropping one of them from a preset is noticed.
    for (const char* name :
         {"fx_hit_wood", "fx_break_wood", "fx_pickup", "fx_burst", "fx_build", "fx_plate", "snd_hit_wood",
          "snd_break_stone", "snd_pickup", "snd_coin", "snd_level_complete"})
        EXPECT_NE(MoxPool::GetContainer(name), nullptr) << name;
    EXPECT_TRUE(MoxEngine::Entities().empty()) << "pooled copies join the engine only when taken";
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
    // The counts were reset in SetUp and are kept apart from the captured lines. They also cover
    // the assert level.
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Warning), 0);
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Assert), 0);
}

TEST_F(GameAssets, EveryPooledEffectIsACompleteInstantEffect) {
    for (const MoxPoolPreset::Item& item : Preset(kEffectsPool).items) {
        const std::string& name = item.template_.name();
        // A copy made straight from the template, outside any pool, so the test sees the prefab as
        // authored.
        platform::GameObject* fx = platform::Instantiate(item.template_);
        ASSERT_NE(fx, nullptr) << name;
        EXPECT_NE(fx->GetComponent<moxwork::pools::MoxPoolable>(), nullptr) << name;
        EXPECT_NE(fx->GetComponent<moxwork::core::MoxEntity>(), nullptr) << name;
        auto* effect = fx->GetComponent<InstantEffect>();
        auto* ps = fx->GetComponent<platform::ParticleSystem>();
        ASSERT_TRUE(effect && ps) << name;
        const float duration = ps->settings().duration;
        EXPECT_GT(duration, 0.0f) << name;
        // While playing, an instant effect goes by its particle system's duration, so a differing
        // authored value would mislead whoever reads the prefab.
        EXPECT_FLOAT_EQ(effect->duration, duration) << name << ": the authored duration says the same";
        EXPECT_FALSE(ps->settings().looping) << name;
        ps->Play();
        EXPECT_GT(ps->particleCount(), 0) << name << " bursts at once";
        // The effect goes back to its pool when its duration is over, so particles living longer
        // would be cut off in view. The extra hundredth of a second keeps rounding at the very end
        // from counting as life: a 0.5 s effect is run to 0.51 s.
        ps->Simulate(duration + 0.01f);
        EXPECT_FALSE(ps->IsAlive()) << name << ": every part has ended within the effect's duration";
    }
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(GameAssets, EveryPooledSoundPlaysRenderedClipsOfItsRecipe) {
    for (const MoxPoolPreset::Item& item : Preset(kSoundsPool).items) {
        const std::string& name = item.template_.name();
        platform::GameObject* go = platform::Instantiate(item.template_);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_NE(go->GetComponent<moxwork::pools::MoxPoolable>(), nullptr) << name;
        EXPECT_NE(go->GetComponent<moxwork::core::MoxEntity>(), nullptr) << name;
        EXPECT_NE(go->GetComponent<platform::AudioSource>(), nullptr) << name;
        auto* sound = go->GetComponent<InstantSound>();
        ASSERT_NE(sound, nullptr) << name;
        // Without this an empty list would skip the loop below and pass.
        ASSERT_GT(sound->Count(), 0) << name;
        // The pool's name is the lookup key, so renaming a sound template means renaming its
        // recipe as well.
        const platform::synth::Recipe* recipe = platform::synth::FindGameRecipe(name);
        ASSERT_NE(recipe, nullptr) << name << " is named after its recipe";
        for (const auto& ref : sound->sounds) {
            const platform::AudioClip* clip = ref.Get();
            ASSERT_NE(clip, nullptr) << name;
            // Pitch variants keep the length of their recipe, so one duration serves for all clips
            // of a sound.
            EXPECT_NEAR(clip->length(), recipe->duration, 1e-3f) << clip->path();
            EXPECT_GT(test::PeakOf(*clip), 0.25f) << clip->path() << " is not silent";
        }
    }
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(GameAssets, TheExamplePresetsMakeEveryIdTheyMap) {
    // Make takes its copies from the pools, so they have to be filled before any preset is used.
    LoadPools();
    // Counts the effects and sounds made. No frame runs until the total is compared, so none can
    // have ended and gone back by then, and the pools must be able to supply them all at once.
    int made = 0;
    for (const std::string& path : PrefabsIn("Effects/Presets")) {
        platform::GameObject* go = platform::Instantiate(path);
        ASSERT_NE(go, nullptr) << path;
        auto* preset = go->GetComponent<EffectPreset>();
        ASSERT_NE(preset, nullptr) << path;
        ASSERT_FALSE(preset->effects.empty()) << path;
        for (const EffectItem& item : preset->effects) {
            EXPECT_TRUE(preset->Make(item.effectId, {1, 0, 1}))
                << path << " " << platform::EnumToName(item.effectId);
            ++made;
        }
    }
    for (const std::string& path : PrefabsIn("Sounds/Presets")) {
        platform::GameObject* go = platform::Instantiate(path);
        ASSERT_NE(go, nullptr) << path;
        auto* preset = go->GetComponent<SoundPreset>();
        ASSERT_NE(preset, nullptr) << path;
        ASSERT_FALSE(preset->sounds.empty()) << path;
        for (const SoundItem& item : preset->sounds) {
            EXPECT_NE(preset->Make(item.kind), nullptr) << path << " " << platform::EnumToName(item.kind);
            ++made;
        }
    }
    // Each effect or sound out of its pool is one node in the engine. A total below the number
    // made would mean that something was handed out without joining its system.
    const int out =
        MoxEngine::GetNodes<InstantEffectNode>()->Count() + MoxEngine::GetNodes<InstantSoundNode>()->Count();
    EXPECT_EQ(out, made);
    // Has to come before the frames below, which let the sounds end. It shows that they reach the
    // mix and are not merely registered.
    EXPECT_GT(test::RenderedPeak(*audio, 4410), 0.1f);
    Frames(100, 0.05f);  // five seconds: everything has ended
    EXPECT_EQ(MoxEngine::GetNodes<InstantEffectNode>()->Count(), 0);
    EXPECT_EQ(MoxEngine::GetNodes<InstantSoundNode>()->Count(), 0);
    // Each pool must hold its initial number again, so a copy that was never returned shows up
    // under the name of its pool.
    for (const MoxPoolPreset* preset : {&Preset(kEffectsPool), &Preset(kSoundsPool)}) {
        for (const MoxPoolPreset::Item& item : preset->items)
            EXPECT_EQ(Available(item.template_.name()), item.initialSize) << item.template_.name();
    }
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(GameAssets, ThePresetPrefabsSayWhatTheCodePresetsSay) {
    const struct {
        platform::ParticlePreset preset;
        const char* prefab;
    } pairs[] = {{platform::ParticlePreset::ChopChips, "Effects/fx_hit_wood"},
                 {platform::ParticlePreset::CoinSparkles, "Effects/fx_pickup"},
                 {platform::ParticlePreset::DustPuff, "Effects/fx_dust"},
                 {platform::ParticlePreset::BuildPoof, "Effects/fx_build"}};
    for (const auto& p : pairs) {
        platform::particle_presets::Part parts[platform::particle_presets::kMaxParts];
        // Fills the array from the front and returns how many parts the preset has. Only the first
        // n entries may be read.
        const int n = platform::particle_presets::Parts(p.preset, parts);
        platform::GameObject* fx = platform::Instantiate(p.prefab);
        ASSERT_NE(fx, nullptr) << p.prefab;
        // Part 0 sits on the prefab's root and each further part on a child, so three parts mean
        // two children.
        ASSERT_EQ(fx->transform()->childCount(), n - 1) << p.prefab;
        for (int i = 0; i < n; ++i) {
            // Children are one behind the parts: part 2 is child 1. The same order is required in
            // the prefab and in the code.
            platform::GameObject* holder = i == 0 ? fx : fx->transform()->GetChild(i - 1)->gameObject();
            // Only children have to bear the name of their part. The root may be called anything.
            if (i > 0) {
                EXPECT_EQ(holder->name(), parts[i].name) << p.prefab;
            }
            auto* ps = holder->GetComponent<platform::ParticleSystem>();
            ASSERT_NE(ps, nullptr) << p.prefab << " part " << i;
            // Compared as JSON, so each setting the field set writes counts, and a change to a
            // code preset has to be made in its prefab too.
            EXPECT_EQ(test::SettingsJson(ps->settings()), test::SettingsJson(parts[i].settings))
                << p.prefab << " part " << parts[i].name;
        }
    }
}

}  // namespace
