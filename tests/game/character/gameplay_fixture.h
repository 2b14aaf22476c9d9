#pragma once
// A clean engine, world, physics and pools for the gameplay tests of the character and items modules:
// the gameplay test data (small pools that can run dry), an application whose frames run the engine's
// passes and the physics, and a log that remembers the problems it was told.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"
#include "game/items/things_db.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/runtime/application.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/clean_world.h"
#include "tests/support/frame_step.h"
#include "tests/support/log_capture.h"

namespace quarrow::test {

class GameplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Layers::SetName(11, "Breakable");
        platform::Random::Seed(7);
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/gameplay");
        problems.emplace(LogCapture::Keep::Problems);
        app = std::make_unique<platform::Application>();
        app->AddHook(
            platform::FramePhase::FixedStep, [] { moxwork::core::MoxEngine::ExecuteFixed(); }, -100);
        platform::Physics::Attach(*app);
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { moxwork::core::MoxEngine::Execute(); });
        app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
        ASSERT_NE(db, nullptr);
    }
    void TearDown() override {
        app.reset();
        problems.reset();
        Clean();
        platform::Resources::SetRoot("");
    }

    static void Clean() {
        moxwork::pools::MoxPool::Clear();
        moxwork::core::MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        ::quarrow::test::CleanWorld();
        platform::Physics::ResetSettings();
        platform::Layers::Reset();
        moxwork::utils::A::ResetSettings();
        // Assets are cached by path: another asset root's files must not answer for ours, nor ours for
        // the next test's.
        platform::Resources::UnloadAll();
    }

    // The pools of the gameplay preset, made at once.
    static void AddPools(std::string_view aPreset = "Data/gameplay_pool") {
        auto* preset = platform::Resources::Load<moxwork::pools::MoxPoolPreset>(aPreset);
        ASSERT_NE(preset, nullptr) << aPreset;
        for (const auto& item : preset->items)
            moxwork::pools::MoxPool::Add(item);
    }
    static int Available(std::string_view aPool) {
        moxwork::pools::MoxPoolContainer* c = moxwork::pools::MoxPool::GetContainer(aPool);
        return c ? c->AvailableCount() : -1;
    }
    static int Grown(std::string_view aPool) {
        moxwork::pools::MoxPoolContainer* c = moxwork::pools::MoxPool::GetContainer(aPool);
        return c ? c->GrowCount : -1;
    }

    ThingPreset* Preset(std::string_view aName) const { return db->Get(aName); }

    // A new object with an entity, registered with the engine when aRegister.
    static platform::GameObject* Entity(std::string_view aName, const platform::Vector3& aPosition = {},
                                        bool aRegister = true) {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        go->transform()->SetPosition(aPosition);
        auto* entity = go->AddComponent<moxwork::core::MoxEntity>();
        if (aRegister) moxwork::core::MoxEngine::AddEntity(entity);
        return go;
    }
    static void Register(platform::GameObject* aObject) {
        moxwork::core::MoxEngine::AddEntity(aObject->GetComponent<moxwork::core::MoxEntity>());
    }

    void Frame(float aSeconds = kFrame) { app->Frame(aSeconds); }
    void Frames(int aCount, float aSeconds = kFrame) {
        for (int i = 0; i < aCount; ++i)
            Frame(aSeconds);
    }
    void Seconds(float aSeconds) { Frames(static_cast<int>(aSeconds / kFrame + 0.5f)); }
    // Whether some warning or error so far contains aText, and how many do.
    bool Logged(std::string_view aText) const { return problems->Has(aText); }
    int LoggedCount(std::string_view aText) const {
        int n = 0;
        for (const auto& line : problems->lines()) {
            if (line.text.find(aText) != std::string::npos) ++n;
        }
        return n;
    }

    std::unique_ptr<platform::Application> app;
    std::optional<LogCapture> problems;
    ThingsDB* db = nullptr;
};

}  // namespace quarrow::test
