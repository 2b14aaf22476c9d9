// Effects and sounds as data: particle settings, audio sources and synthesised clips read from JSON,
// with mistakes reported and the rest kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

#include "platform/assets/resources.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clip.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/synth/game_recipes.h"
#include "tests/game/effects/effects_fixture.h"

using platform::Json;
using platform::ParticleSettings;

namespace {

// Takes authored JSON into live objects and checks what comes out. Particle settings go straight
// through their field set with Write and Read, components are filled by ReadFields, and clips come
// from the asset root or from text given in the test. Mistakes in particle settings are counted by
// a fresh Quiet context per Read, while those in clips are counted as lines in the fixture's
// problems log. In both cases one mistake costs one report, and the object still exists afterwards
// with a default, a limit or silence in place of the bad value.
class Authoring : public quarrow::test::EffectsTest {
protected:
    // Counts the errors of one read, quietly.
    class Quiet : public platform::FieldContext {
    public:
        // Quiet stops the reporting but not the counting, so the deliberate mistakes still show in
        // ErrorCount().
        Quiet() { SetQuiet(true); }
    };

    static Json Write(const ParticleSettings& aSettings) { return quarrow::test::SettingsJson(aSettings); }
    // The context lives for one call, so the result counts this read alone even when the same
    // settings are read into several times.
    static int Read(ParticleSettings& aSettings, const Json& aJson) {
        Quiet context;
        platform::ReadFieldSet(platform::FieldsOf<ParticleSettings>(), &aSettings, aJson, context);
        return context.ErrorCount();
    }
};

TEST_F(Authoring, EveryParticleSettingReadsBackAsWritten) {
    ParticleSettings s;
    s.duration = 1.4f;
    s.looping = true;
    s.startDelay = 0.25f;
    s.startLifetime = {1.0f, 1.4f};
    // One number sets both ends of the range, which is why it is expected to be written as a plain
    // number and not as a pair like startLifetime.
    s.startSize = 0.09f;
    s.quadAspect = {1.0f, 0.55f};
    s.chipSize = {1.0f, 0.1f, 0.27f};
    s.angularVelocity = {-720.0f, 720.0f};
    s.SetColors({platform::Color(1, 0.5f, 0), platform::Color(0, 0, 1, 0.5f)});
    s.blendStartColors = true;
    s.gravity = -6.0f;
    s.drag = 1.5f;
    s.maxParticles = 24;
    s.space = platform::ParticleSpace::Local;
    s.rateOverTime = 3.0f;
    s.AddBurst(0.0f, 20).AddBurst(0.5f, 4);
    s.shape = platform::ParticleShape::Circle;
    s.radius = 0.3f;
    s.fromShell = true;
    s.shapeRotation = {90.0f, 0.0f, 0.0f};
    s.sizeOverLife = platform::ParticleCurve::ShrinkAtEnd(0.7f);
    s.colorOverLife = platform::ParticleGradient::Fade(0.8f, 0.0f);
    s.renderMode = platform::ParticleRenderMode::Horizontal;
    s.sprite = platform::ParticleSprite::Ring;
    s.blend = platform::BlendMode::Additive;
    s.sortingOrder = 2;
    s.seed = 9;

    const Json written = Write(s);
    EXPECT_EQ(written["shape"], "Circle");
    EXPECT_EQ(written["blend"], "Additive");
    EXPECT_EQ(written["startLifetime"], Json::parse("[1.0, 1.4]"));
    EXPECT_TRUE(written["startSize"].is_number()) << "a range of one value is one number";
    ParticleSettings back;
    EXPECT_EQ(Read(back, written), 0);
    // Comparing the two JSON forms covers whatever the field set writes, but a value the writer
    // dropped would be missing from both. The comparisons after it therefore look at the bursts,
    // curves and colours in the structs themselves.
    EXPECT_EQ(Write(back), written);
    EXPECT_EQ(back.bursts, s.bursts);
    EXPECT_EQ(back.sizeOverLife, s.sizeOverLife);
    EXPECT_EQ(back.colorOverLife, s.colorOverLife);
    EXPECT_EQ(back.startColors, s.startColors);
}

TEST_F(Authoring, ParticleMistakesAreReportedAndTheRestKept) {
    struct Case {
        const char* what;
        const char* json;
        int errors;
    };
    // Each case holds exactly one mistake, whatever its size: a fifth burst is one error, and so
    // is a range with one number too many.
    const Case cases[] = {
        {"a range of three", R"({ "startSpeed": [1, 2, 3], "duration": 2 })", 1},
        {"five bursts", R"({ "bursts": [{"count":1},{"count":2},{"count":3},{"count":4},{"count":5}] })", 1},
        {"keys out of order", R"({ "sizeOverLife": [[0.5, 1], [0.2, 0]] })", 1},
        {"five keys",
         R"({ "colorOverLife": [[0,"#FFFFFF"],[0.2,"#FFFFFF"],[0.4,"#FFFFFF"],[0.6,"#FFFFFF"],[0.8,"#FFFFFF"]] })",
         1},
        {"a key of one number", R"({ "sizeOverLife": [0.5] })", 1},
        {"an unknown shape", R"({ "shape": "Cube" })", 1},
        {"a colour that is not one", R"({ "startColors": ["green"] })", 1},
    };
    for (const Case& c : cases) {
        ParticleSettings s;
        EXPECT_EQ(Read(s, Json::parse(c.json)), c.errors) << c.what;
    }
    // One settings object now takes four of the bad inputs in turn, and each check looks only at
    // the field its own input spoiled.
    ParticleSettings s;
    Read(s, Json::parse(cases[0].json));
    EXPECT_FLOAT_EQ(s.duration, 2.0f);
    EXPECT_FLOAT_EQ(s.startSpeed.min, 1.0f) << "the bad range keeps its default";
    Read(s, Json::parse(cases[1].json));
    // Four bursts fit. The fifth is dropped and the first four stay in order, so index 3 holds the
    // count of 4.
    ASSERT_EQ(s.bursts.size(), 4);
    EXPECT_EQ(s.bursts[3].count, 4);
    Read(s, Json::parse(cases[2].json));
    // The key at 0.2 goes back in time after the one at 0.5, so only the first is kept. A curve
    // with one key holds its value, which gives 1 at the end of life where the rejected key would
    // have given 0.
    ASSERT_EQ(s.sizeOverLife.count, 1);
    EXPECT_FLOAT_EQ(s.sizeOverLife.Evaluate(1.0f), 1.0f);
    Read(s, Json::parse(cases[5].json));
    EXPECT_EQ(s.shape, platform::ParticleShape::Point);
}

TEST_F(Authoring, AnAuthoredSystemSizesItsStoreFromItsSettings) {
    auto* ps = platform::World::Current().CreateObject("fx")->AddComponent<platform::ParticleSystem>();
    Quiet context;
    ASSERT_TRUE(platform::ReadFields(
        *ps,
        Json::parse(R"({ "settings": { "maxParticles": 100, "bursts": [{ "time": 0, "count": 100 }] } })"),
        &context));
    // The burst is set for time 0, so Play alone emits all hundred and no frame has to run first.
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 100) << "more than the default store of 64";
    // A second read into a system that already holds a hundred particles. The huge maximum still
    // counts as a successful read and ends up at the limit, and the count of 1 after Emit shows
    // that the earlier particles are gone.
    ASSERT_TRUE(platform::ReadFields(*ps, Json::parse(R"({ "settings": { "maxParticles": 1000000000 } })"),
                                     &context));
    ps->Emit(1);
    EXPECT_EQ(ps->settings().maxParticles, platform::ParticleSystem::kMaxParticlesLimit);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(Authoring, AnAuthoredSourceIsBroughtIntoRangeAndFindsItsClip) {
    platform::AudioService audio({.mode = platform::AudioMode::Offline});
    platform::GameObject* go = platform::World::Current().CreateObject("speaker");
    // The object sleeps while its source is added and filled, so that waking it finds the clip and
    // playOnAwake already read. Were it active, the source would wake before it had either.
    go->SetActive(false);
    auto* source = go->AddComponent<platform::AudioSource>();
    ASSERT_TRUE(platform::ReadFields(*source, Json::parse(R"({
        "clip": "Sounds/Clips/pop", "volume": 3, "pitch": 9, "priority": 999, "loop": true,
        "spatialBlend": -1, "playOnAwake": true })")));
    go->SetActive(true);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->GetType().Name(), "SynthClip");
    // Values outside a range move to its nearest end: volume 3 becomes 1, priority 999 becomes 256
    // and spatialBlend -1 becomes 0.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), platform::AudioMixer::kMaxPitch);
    EXPECT_EQ(source->priority(), 256);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying()) << "play on awake";
    Json written;
    // A clip is written as the resource path it was read from, so the reference survives a round
    // trip.
    platform::WriteFields(*source, written);
    EXPECT_EQ(written["clip"], "Sounds/Clips/pop");
}

TEST_F(Authoring, SynthClipsRenderTheirRecipeAtTheirPitch) {
    auto* pop = platform::Resources::Load<platform::SynthClip>("Sounds/Clips/pop");
    ASSERT_NE(pop, nullptr);
    const platform::synth::Recipe* recipe = platform::synth::FindGameRecipe("snd_pop");
    ASSERT_NE(recipe, nullptr);
    EXPECT_NEAR(pop->length(), recipe->duration, 1e-4f);
    EXPECT_EQ(pop->channels(), 1);
    EXPECT_EQ(pop->frequency(), 44100);
    // -4 dBFS is a peak of about 0.63, which leaves the 0.5 threshold some room.
    EXPECT_GT(quarrow::test::PeakOf(*pop), 0.5f) << "peaks at -4 dBFS, not silent";

    std::unique_ptr<platform::DataAsset> higher = platform::Resources::ReadAssetText(
        "Sounds/Clips/pop_high", R"({ "type": "SynthClip", "recipe": "snd_pop", "pitch": 1.06 })");
    auto* high = static_cast<platform::SynthClip*>(higher.get());
    // Must hold before the loop, which indexes both clips by the sample count of the first.
    ASSERT_EQ(high->samples(), pop->samples()) << "pitch keeps the length";
    bool differs = false;
    for (int i = 0; i < pop->samples() && !differs; ++i)
        differs = pop->data()[i] != high->data()[i];
    EXPECT_TRUE(differs);
}

TEST_F(Authoring, ABadSynthClipIsReportedAndStaysSilent) {
    for (const char* text : {R"({ "type": "SynthClip", "recipe": "snd_nothing" })",
                             R"({ "type": "SynthClip", "recipe": "snd_pop", "pitch": 0 })",
                             R"({ "type": "SynthClip", "recipe": "snd_pop", "pitch": 100 })"}) {
        // Cleared for each text, so the single line expected below belongs to this clip and not to
        // an earlier one.
        problems->Clear();
        std::unique_ptr<platform::DataAsset> asset = platform::Resources::ReadAssetText("Sounds/bad", text);
        // A failed clip is still an asset of its type, only with no samples, so code holding it
        // gets an empty clip instead of null.
        auto* clip = dynamic_cast<platform::SynthClip*>(asset.get());
        ASSERT_NE(clip, nullptr) << text;
        EXPECT_EQ(clip->samples(), 0) << text;
        EXPECT_EQ(problems->lines().size(), 1u) << text;
    }
}

}  // namespace
