#pragma once
// A clean engine, world and pools for the effect and sound tests: the test presets' pools, both
// systems in the engine, an application whose frames run the engine, and a log that remembers what it
// was told.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"
#include "game/effects/effect_preset.h"
#include "game/effects/instant_effect_system.h"
#include "game/effects/instant_sound_system.h"
#include "game/effects/sound_preset.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/application.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace quarrow::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The loudest sample of a clip.
inline float PeakOf(const platform::AudioClip& aClip) {
    float peak = 0.0f;
    for (int i = 0; i < aClip.samples() * aClip.channels(); ++i)
        peak = std::max(peak, std::fabs(aClip.data()[i]));
    return peak;
}

// Mixes the next aFrames stereo frames and gives their loudest sample.
inline float RenderedPeak(platform::AudioService& aAudio, int aFrames) {
    std::vector<float> out(2 * static_cast<size_t>(aFrames));
    aAudio.Render(out.data(), aFrames);
    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// Particle settings as their authored JSON.
inline platform::Json SettingsJson(const platform::ParticleSettings& aSettings) {
    platform::Json out;
    platform::WriteFieldSet(platform::FieldsOf<platform::ParticleSettings>(), &aSettings, out,
                            platform::FieldContext::Default());
    return out;
}

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Random::Seed(7);
        platform::Resources::SetRoot(AssetRoot());
        problems.emplace(LogCapture::Keep::Problems);
        platform::log::ResetCounts();
        app = std::make_unique<platform::Application>();
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { moxwork::core::MoxEngine::Execute(); });
        moxwork::core::MoxEngine::Add(&effectSystem, 0);
        moxwork::core::MoxEngine::Add(&soundSystem, 0);
    }
    void TearDown() override {
        app.reset();
        Clean();
        problems.reset();
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot("");
    }
    virtual std::string AssetRoot() const { return QUARROW_TEST_DATA "/effects"; }

    static void Clean() {
        moxwork::pools::MoxPool::Clear();
        moxwork::core::MoxEngine::Shutdown();
        ::quarrow::test::CleanWorld();
        moxwork::utils::A::ResetSettings();
    }

    // The pools of a preset of the asset root, created at once.
    static void AddPools(std::string_view aPreset) {
        auto* preset = platform::Resources::Load<moxwork::pools::MoxPoolPreset>(aPreset);
        ASSERT_NE(preset, nullptr) << aPreset;
        for (const auto& item : preset->items)
            moxwork::pools::MoxPool::Add(item);
    }
    static int Available(std::string_view aPool) {
        moxwork::pools::MoxPoolContainer* c = moxwork::pools::MoxPool::GetContainer(aPool);
        return c ? c->AvailableCount() : -1;
    }

    void Frame(float aSeconds = kFrame) { app->Frame(aSeconds); }
    void Frames(int aCount, float aSeconds = kFrame) {
        for (int i = 0; i < aCount; ++i)
            Frame(aSeconds);
    }
    // Whether some warning or error so far contains aText.
    bool Logged(std::string_view aText) const { return problems->Has(aText); }

    std::unique_ptr<platform::Application> app;
    InstantEffectSystem effectSystem;
    InstantSoundSystem soundSystem;
    // The warnings and errors of the test.
    std::optional<LogCapture> problems;
};

}  // namespace quarrow::test
