#pragma once
// A clean world with a screen UI root, the repository's assets and a frame stepper that runs the
// component hooks and the tweens as the main loop does.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/core/mox_engine.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace quarrow::test {

class GameUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(std::string(QUARROW_SOURCE_DIR) + "/assets");
        platform::Screen::SetSize(828, 1792);
        rootObject = platform::GameObject::Create("UI Root");
        root = rootObject->AddComponent<platform::UIRoot>();
        problems.emplace(LogCapture::Keep::Problems);
    }
    void TearDown() override {
        problems.reset();
        Clean();
        platform::Screen::Reset();
    }
    static void Clean() {
        moxwork::core::MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        ::quarrow::test::CleanWorld();
        platform::UISystem::Current().Reset();
    }
    // One frame of aSeconds: starts, updates, tweens, late updates, destruction.
    static void Step(float aSeconds = 1.0f / 60.0f) {
        platform::Time::BeginFrame(aSeconds);
        platform::Runtime::Current().RunStarts();
        platform::Runtime::Current().RunUpdates();
        platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                 platform::Time::unscaledDeltaTime());
        platform::Runtime::Current().RunLateUpdates();
        platform::World::Current().FlushDestroyed();
    }
    static void Run(float aSeconds, float aStep = 1.0f / 60.0f) {
        for (float t = 0.0f; t < aSeconds - 1e-4f; t += aStep)
            Step(aStep);
    }

    platform::GameObject* rootObject = nullptr;
    platform::UIRoot* root = nullptr;
    // The warnings and errors of the test.
    std::optional<LogCapture> problems;
};

}  // namespace quarrow::test
