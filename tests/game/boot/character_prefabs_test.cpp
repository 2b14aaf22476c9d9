// The hero's and the prisoner's prefabs are whole characters: each loads without a problem, finds its
// puppet, animator and model, and runs on a move request by root motion.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/core/mox_base_scenario.h"
#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "game/character/character_movement_system.h"
#include "game/character/mox_character_animation_melee.h"
#include "game/character/mox_character_melee.h"
#include "game/shell/game_layers.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/ik/ragdoll_puppet.h"
#include "platform/input/input_script.h"
#include "platform/input/input_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/application.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace {

// Builds a small headless program by hand: an Application whose frames drive MoxEngine and physics
// through hooks, an InputService fed by a script, and a log capture. The single test puts both
// prefabs into one world, hands their entities to MoxEngine, then steps frames so that one
// scripted key press drives both characters. SetUp has to come before any loading, since it sets
// the asset root, registers the layers and starts the capture.
class CharacterPrefabs : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
        GameLayers::Register();
        problems.emplace(quarrow::test::LogCapture::Keep::Problems);
        app = std::make_unique<platform::Application>();
        input = std::make_unique<platform::InputService>(*app, platform::InputSettings{.headless = true});
        // Nothing else in this fixture calls ExecuteFixed or Execute, so without these two hooks
        // the movement system would not be stepped by Frame.
        app->AddHook(
            platform::FramePhase::FixedStep, [] { moxwork::core::MoxEngine::ExecuteFixed(); }, -100);
        platform::Physics::Attach(*app);
        app->AddHook(
            platform::FramePhase::BeforeUpdate, [] { moxwork::core::MoxEngine::Execute(); }, 100);
    }
    void TearDown() override {
        // The input service was built on a reference to the application, so it goes first.
        input.reset();
        app.reset();
        problems.reset();
        Clean();
        platform::Resources::SetRoot("");
    }
    // Called at both ends of a test, so state left by an earlier test can't leak in and none of
    // this one's leaks out.
    static void Clean() {
        moxwork::core::MoxEngine::Shutdown();
        ::quarrow::test::CleanWorld();
        platform::Physics::ResetSettings();
    }
    using GameLayers = quarrow::GameLayers;

    std::unique_ptr<platform::Application> app;
    std::unique_ptr<platform::InputService> input;
    std::optional<quarrow::test::LogCapture> problems;
};

TEST_F(CharacterPrefabs, TheHeroAndThePrisonerAreWholeCharactersThatRunByRootMotion) {
    platform::GameObject* floor = platform::World::Current().CreateObject("Floor");
    floor->SetLayer(GameLayers::kGround);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height the rigs are
    // placed at.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<platform::BoxCollider>()->SetSize({60, 1, 60});
    moxwork::core::MoxEngine::Add<moxwork::core::MoxScenario>(2)->Add<quarrow::CharacterMovementSystem>(0);

    struct Case {
        const char* prefab;
        const char* character;
        const char* tag;
        float x;
    };
    const Case cases[] = {{"World/Characters/hero", "Hero", "Player", -5.0f},
                          {"World/Characters/prisoner", "Prisoner", "Prisoner", 5.0f}};
    quarrow::MoxCharacterMelee* controllers[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        platform::GameObject* rig = platform::Instantiate(c.prefab);
        ASSERT_NE(rig, nullptr) << c.prefab;
        rig->transform()->SetPosition({c.x, 0, 0});
        // The tag, layer and components checked below sit on this named child, not on the prefab's
        // root.
        platform::Transform* character = rig->transform()->Find(c.character);
        ASSERT_NE(character, nullptr) << c.prefab;
        platform::GameObject* go = character->gameObject();
        EXPECT_EQ(go->tag(), c.tag);
        EXPECT_EQ(go->layer(), GameLayers::kCharacters);
        controllers[i] = go->GetComponent<quarrow::MoxCharacterMelee>();
        ASSERT_NE(controllers[i], nullptr);
        EXPECT_NE(controllers[i]->puppet.Get(), nullptr) << "the puppet beside it";
        EXPECT_NE(controllers[i]->characterAnimation.Get(), nullptr) << "the model under it";
        EXPECT_TRUE(controllers[i]->body()->freezeRotation());
        moxwork::core::MoxEngine::AddEntity(go->GetComponent<moxwork::core::MoxEntity>());
    }
    // There is no key up, so W is still held when the speed is read after the last frame.
    input->PlayScript(platform::InputScript::Parse("frame=10 key down W\n", "run"));
    // 180 frames are 3 s. With W down from frame 10, about 2.8 s of running at 4.5 m/s gives at
    // most some 12.7 m, so the 6 m bound below leaves room for speeding up.
    for (int i = 0; i < 180; ++i)
        app->Frame(1.0f / 60.0f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].prefab);
        EXPECT_FALSE(controllers[i]->IsBroken());
        EXPECT_NEAR(controllers[i]->HorizontalSpeed(), 4.5f, 0.05f);
        EXPECT_GT(controllers[i]->transform()->position().z, 6.0f);
        EXPECT_TRUE(controllers[i]->OnGround);
    }
    // The capture began in SetUp, so this covers loading as well as every frame run.
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

}  // namespace
