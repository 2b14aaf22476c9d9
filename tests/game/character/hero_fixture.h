/*
 * Builds the world the character tests run in and the characters they run on. SetUp wires an
 * application to the engine, physics, tweens, input and UI, and Frame, Frames and Seconds then
 * drive it step by step. A test adds systems with AddSystem, places static blocks and calls
 * Character, which returns a TestHero; it writes requests into the control state and reads the
 * outcome from body, animator and controller. Engine, world and settings are shared by the whole
 * process, so Clean runs both before and after a test.
 */
#pragma once
// A clean engine, world and physics on the game's own assets, an application whose frames run as the
// game's do (the engine's physics-step pass, then the physics; the engine's frame pass before the
// components' updates; tweens; pointers), a floor, and characters built piece by piece like the
// hero's prefab, so that a test can leave a piece out.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/mox_base_scenario.h"
#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/utils/a.h"
#include "game/character/mox_character_animation_melee.h"
#include "game/character/mox_character_melee.h"
#include "game/character/mox_user_control_third_person.h"
#include "game/shell/game_layers.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ik/prop_holder.h"
#include "platform/ik/ragdoll_puppet.h"
#include "platform/input/input_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/screen.h"
#include "platform/render/shape_renderer.h"
#include "platform/runtime/application.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_system.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace quarrow::test {

inline constexpr float kHeroFrame = 1.0f / 60.0f;

// The model's component types, registered in this program (its module is not linked whole here).
[[maybe_unused]] inline const platform::TypeInfo* const kModelTypes[] = {
    &platform::ShapeRenderer::StaticType(), &platform::BlobShadow::StaticType()};

// Which pieces a test character gets.
struct HeroSetUp {
    bool body = true;
    bool capsule = true;
    bool control = true;
    bool model = true;
    bool animator = true;
    const char* controller = "Animation/hero_controller";
    bool puppet = true;
};

// Plain pointers to objects that live in the world. A piece left out of HeroSetUp stays null, so a
// test that leaves one out must not touch it.
struct TestHero {
    platform::GameObject* rig = nullptr;
    platform::GameObject* object = nullptr;
    MoxCharacterMelee* controller = nullptr;
    MoxUserControlThirdPerson* control = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::GameObject* model = nullptr;
    platform::Animator* animator = nullptr;
    MoxCharacterAnimationMelee* animation = nullptr;
    platform::RagdollPuppet* puppet = nullptr;
    platform::PropHolder* hand = nullptr;

    // The body's position counts where there is one; the transform serves characters built without
    // a Rigidbody.
    platform::Vector3 position() const { return body ? body->position() : object->transform()->position(); }
    // Yaw in degrees (0 +z, 90 +x).
    float yaw() const;
};

class HeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
        GameLayers::Register();
        platform::Screen::SetSize(828, 1792);
        problems.emplace(LogCapture::Keep::Problems);
        platform::ApplicationSettings settings;
        settings.fixedFrameTime = kHeroFrame;
        app = std::make_unique<platform::Application>(settings);
        input = std::make_unique<platform::InputService>(
            *app, platform::InputSettings{.headless = true, .screenWidth = 828, .screenHeight = 1792});
        // Order -100 puts the engine's pass ahead of the physics step, so what a controller sets
        // there is simulated in the same step.
        app->AddHook(
            platform::FramePhase::FixedStep, [] { moxwork::core::MoxEngine::ExecuteFixed(); }, -100);
        platform::Physics::Attach(*app);
        app->AddHook(
            platform::FramePhase::BeforeUpdate, [] { moxwork::core::MoxEngine::Execute(); }, 100);
        app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        platform::UISystem::Current().Attach(*app, false);
    }
    void TearDown() override {
        // The UI leaves the application first, and the input service goes before the application
        // it was built on. The log capture ends before Clean, so messages from the clean-up are
        // not counted.
        platform::UISystem::Current().Detach();
        input.reset();
        app.reset();
        problems.reset();
        Clean();
        platform::Screen::Reset();
        platform::Resources::SetRoot("");
    }
    static void Clean() {
        // Forgotten together with the engine's shutdown, or the next AddSystem would add to a
        // scenario of the engine that is gone.
        _scenario = nullptr;
        moxwork::core::MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        ::quarrow::test::CleanWorld();
        platform::UISystem::Current().Reset();
        platform::Physics::ResetSettings();
        moxwork::utils::A::ResetSettings();
    }

    // A static box whose top face is at aTop.y, centred on aTop in x and z.
    static platform::GameObject* Block(std::string_view aName, const platform::Vector3& aTop,
                                       const platform::Vector3& aSize, std::string_view aLayer = "Walls") {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        go->SetLayer(platform::Layers::NameToLayer(aLayer));
        // The box is centred on its object, so the object sits half a height below the top: a top
        // at 0.12 with height 0.12 gives y 0.06.
        go->transform()->SetPosition(aTop - platform::Vector3(0.0f, aSize.y * 0.5f, 0.0f));
        go->AddComponent<platform::BoxCollider>()->SetSize(aSize);
        return go;
    }
    // A 60 x 60 m floor with its top at y 0.
    static platform::GameObject* Floor() { return Block("Floor", {0, 0, 0}, {60, 1, 60}, "Ground"); }

    // A character as the hero's prefab builds it (the pieces of aSetUp), at aAt facing +z, registered
    // with the engine when aRegister.
    static TestHero Character(const platform::Vector3& aAt, const HeroSetUp& aSetUp = {},
                              bool aRegister = true, std::string_view aName = "Hero");

    // A scenario with the character systems (and the bot one), the way the game's scenarios run them.
    template <class T>
    static T* AddSystem() {
        // The first call in a test makes the scenario; later calls add to the same one, so several
        // systems can run side by side.
        if (!_scenario) _scenario = moxwork::core::MoxEngine::Add<moxwork::core::MoxScenario>(2);
        return _scenario->Add<T>(0);
    }

    void Frame() { app->Frame(kHeroFrame); }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            Frame();
    }
    // Rounds to the nearest whole frame: 0.15 s gives 9. Without the 0.5, a quotient a hair under
    // 9 would be cut to 8.
    void Seconds(float aSeconds) { Frames(static_cast<int>(aSeconds / kHeroFrame + 0.5f)); }
    int Logged(std::string_view aText) const {
        int n = 0;
        for (const auto& line : problems->lines()) {
            if (line.text.find(aText) != std::string::npos) ++n;
        }
        return n;
    }

    std::unique_ptr<platform::Application> app;
    std::unique_ptr<platform::InputService> input;
    std::optional<LogCapture> problems;
    static inline moxwork::core::MoxScenario* _scenario = nullptr;
};

inline float TestHero::yaw() const {
    const platform::Quaternion r = body ? body->rotation() : object->transform()->rotation();
    // The heading is the forward axis turned by the rotation: (1, 0, 0) gives atan2(1, 0), which
    // is 90 degrees. Results lie between -180 and 180, so headings near a half turn can change
    // sign.
    const platform::Vector3 f = r * platform::axes::kForward;
    return std::atan2(f.x, f.z) * 57.29578f;
}

inline TestHero HeroTest::Character(const platform::Vector3& aAt, const HeroSetUp& aSetUp, bool aRegister,
                                    std::string_view aName) {
    TestHero h;
    platform::World& world = platform::World::Current();
    h.rig = world.CreateObject(std::string(aName) + "Rig");
    h.object = platform::GameObject::Create(aName, h.rig->transform());
    h.object->SetLayer(platform::Layers::NameToLayer("Characters"));
    // Placed before the Rigidbody is added, so that the body starts out at aAt.
    h.object->transform()->SetPosition(aAt);
    auto* entity = h.object->AddComponent<moxwork::core::MoxEntity>();
    if (aSetUp.body) {
        h.body = h.object->AddComponent<platform::Rigidbody>();
        h.body->SetMass(70.0f);
        h.body->SetAngularDrag(0.0f);
    }
    if (aSetUp.capsule) {
        auto* capsule = h.object->AddComponent<platform::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.6f);
        // Half the height up, so the capsule's lowest point is at the object's origin and
        // position().y reads about 0 on the floor.
        capsule->SetCenter({0.0f, 0.8f, 0.0f});
    }
    if (aSetUp.control) h.control = h.object->AddComponent<MoxUserControlThirdPerson>();
    if (aSetUp.model) {
        h.model = platform::Instantiate("Models/Characters/hero", h.object->transform());
        h.model->SetName("Model");
        h.animation = h.model->AddComponent<MoxCharacterAnimationMelee>();
        if (aSetUp.animator) {
            h.animator = h.model->AddComponent<platform::Animator>();
            h.animator->SetController(
                platform::Resources::Load<platform::AnimatorController>(aSetUp.controller));
            h.animation->animator = h.animator;
            // Root motion passes from the animator to this component, which is given its
            // controller further down; that link waits because the controller does not exist yet.
            h.animator->SetRootMotionReceiver(h.animation);
        }
        h.hand = h.model->AddComponent<platform::PropHolder>();
        h.hand->hand = h.model->transform()->Find("hips/torso/armR/forearmR");
    }
    if (aSetUp.puppet) {
        // The puppet is a sibling of the character under the rig, not its child. It takes its pose
        // from the model's hips, so without a model its poseRoot is left unset.
        platform::GameObject* p = platform::GameObject::Create("Puppet", h.rig->transform());
        h.puppet = p->AddComponent<platform::RagdollPuppet>();
        if (h.model) h.puppet->poseRoot = h.model->transform()->Find("hips");
    }
    h.controller = h.object->AddComponent<MoxCharacterMelee>();
    // Characters is not among these layers, so neither the character's own capsule nor another
    // character counts as ground.
    h.controller->groundLayers = platform::LayerMask::FromNames({"Ground", "Walls", "Furniture"});
    // As the hero's prefab authors it: stepping up a ledge rises no faster than this.
    h.controller->maxVerticalVelocityOnGround = 1.0f;
    if (h.animation) h.animation->characterController = h.controller;
    // Done last, when the pieces are in place and linked; a caller that has more to add passes
    // false and registers the entity itself.
    if (aRegister) moxwork::core::MoxEngine::AddEntity(entity);
    return h;
}

}  // namespace quarrow::test
