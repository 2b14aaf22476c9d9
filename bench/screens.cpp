// links: all_modules
// The screens per frame, headless (the widgets laid out into the UI system's own batch).
//
// StaticScreen: every screen controller of the start as the bootstrap makes them, the lobby up and
// settled over the HUD; one frame is the components' updates, the engine's passes, the tweens and the
// UI's layout and drawing. Reference: the UI system drawing the same number of plain sprites under a
// root. Counters: allocations per frame after warm-up (goal 0), widgets drawn, the ratio.
//
// LeaderboardScroll: the leaderboard's list gliding on after a flick, frame after frame, over a board of
// 1000 rows and over one of 100000; only the rows on screen are laid out, so the two cost the same. The
// reference is placing the same number of row transforms by hand. Counters: rows laid out, the cost per
// frame of each board, their ratio (goal 1) and the ratio to the reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "game/shell/level_manager.h"
#include "game/shell/menu.h"
#include "game/ui/debriefing_controller.h"
#include "game/ui/flying_coins_controller.h"
#include "game/ui/flying_labels_controller.h"
#include "game/ui/game_over_controller.h"
#include "game/ui/health_bar_controller.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/leadboard_controller.h"
#include "game/ui/lobby_controller.h"
#include "game/ui/rate_us_controller.h"
#include "game/ui/resize_screen_handler.h"
#include "game/ui/settings_controller.h"
#include "game/ui/transition_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/runtime/application.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "platform/system/data_directory.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_system.h"

// The tests' counting allocator (it replaces the global operator new), compiled into this program.
#include "tests/support/alloc_counter.cpp"

namespace {

using namespace quarrow;
using moxwork::core::MoxEngine;

constexpr float kFrame = 1.0f / 60.0f;

void CleanAll() {
    MoxEngine::Shutdown();
    platform::TweenManager::Current().KillAll();
    platform::RoutineScheduler::Current().Clear();
    platform::Runtime::Current().Clear();
    platform::World::Current().Reset();
    platform::UISystem::Current().Reset();
}

struct Screens {
    std::unique_ptr<platform::Application> app;
    platform::UIRoot* root = nullptr;
    Menu* menu = nullptr;

    Screens() {
        CleanAll();
        platform::DataDirectory::SetOverride(
            (std::filesystem::temp_directory_path() / "quarrow_bench_screens").string());
        platform::Object::ReserveHandles(8192);
        platform::TweenManager::Current().Reserve(1024);
        moxwork::utils::A::verbosity = moxwork::utils::Verbosity::Errors;
        platform::Screen::SetSize(828, 1792);
        root = platform::GameObject::Create("UIRoot")->AddComponent<platform::UIRoot>();
        platform::GameObject* game = platform::GameObject::Create("Game");
        game->AddComponent<LevelLoader>();
        game->AddComponent<LevelManager>()->levelsPreset =
            platform::Resources::Load<LevelsPreset>("Data/levels_preset");
        game->AddComponent<ResizeScreenHandler>();
        app = std::make_unique<platform::Application>();
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { MoxEngine::Execute(); });
        app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        platform::UISystem::Current().Attach(*app);
        menu = MoxEngine::Add<Menu>(0);
        menu->Create<TransitionController>();
        menu->Create<FlyingCoinsController>();
        menu->Create<LobbyController>();
        menu->Create<InGameController>();
        menu->Create<DebriefingController>();
        menu->Create<GameOverController>();
        menu->Create<HealthBarController>();
        menu->Create<SettingsController>();
        menu->Create<RateUsController>();
        menu->Create<FlyingLabelsController>();
        menu->Create<LeadboardController>();
    }
    ~Screens() {
        app.reset();
        CleanAll();
    }
    void Frame() { app->Frame(kFrame); }
};

// The UI system alone, drawing aCount plain sprites under a root.
double PlainDrawNsPerFrame(int aCount) {
    CleanAll();
    platform::Screen::SetSize(828, 1792);
    platform::GameObject* root = platform::GameObject::Create("UIRoot");
    root->AddComponent<platform::UIRoot>();
    for (int i = 0; i < aCount; ++i) {
        auto* s = platform::GameObject::Create("s", root->transform())->AddComponent<platform::Sprite>();
        s->spriteName = "white";
        s->SetDimensions(40, 40);
        s->transform()->SetLocalPosition(platform::Vector3(static_cast<float>(i % 20) * 40 - 400,
                                                           static_cast<float>(i / 20) * 40 - 800, 0));
    }
    for (int i = 0; i < 30; ++i)
        platform::UISystem::Current().Draw();
    const int frames = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        platform::UISystem::Current().Draw();
        benchmark::ClobberMemory();
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    CleanAll();
    return ns / frames;
}

void StaticScreen(benchmark::State& aState) {
    double perFrame = 0.0;
    int widgets = 0;
    {
        Screens screens;
        screens.menu->GetController<InGameController>()->Show();
        screens.menu->GetController<LobbyController>()->Show();
        for (int i = 0; i < 240; ++i)  // warm-up: the entrance over, glyphs cached, lists grown
            screens.Frame();
        quarrow::test::AllocationCounter counter;
        int64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : aState) {
            screens.Frame();
            ++frames;
        }
        perFrame =
            frames
                ? std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(frames)
                : 0.0;
        aState.counters["allocs_per_frame"] =
            frames ? static_cast<double>(counter.Count()) / static_cast<double>(frames) : 0.0;
        widgets = platform::UISystem::Current().stats().widgets;
    }
    const double reference = PlainDrawNsPerFrame(widgets);
    aState.counters["widgets"] = widgets;
    aState.counters["ns_per_frame"] = perFrame;
    aState.counters["reference_ns_per_frame"] = reference;
    aState.counters["ratio_to_reference"] = reference > 0.0 ? perFrame / reference : 0.0;
}

// Glides the leaderboard's list over a board of aRows rows for aFrames frames; ns per frame.
double GlideNsPerFrame(LeadboardList& aList, int aRows, int aFrames, int& aLaidOut) {
    static LeadboardList::Row row{"Player", "flag_en", 0, false};
    aList.OnQuantity = [aRows] { return aRows; };
    aList.OnRequestData = [](int aIndex) -> const LeadboardList::Row& {
        row.place = aIndex;
        return row;
    };
    aList.UpdateContent();
    aList.SetPlace(aRows / 2);
    for (int i = 0; i < 60; ++i)
        aList.Step(kFrame);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < aFrames; ++f) {
        // A flick every half second keeps the list moving through new rows.
        if (f % 30 == 0) aList.SetVelocity(f % 60 == 0 ? 6000.0f : -6000.0f);
        aList.Step(kFrame);
        benchmark::ClobberMemory();
    }
    aLaidOut = aList.UsedRows();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           aFrames;
}

void LeaderboardScroll(benchmark::State& aState) {
    Screens screens;
    LeadboardController* board = screens.menu->GetController<LeadboardController>();
    board->Show();
    for (int i = 0; i < 300; ++i)
        screens.Frame();
    LeadboardList* list = board->View()->list.Get();
    int laidOut = 0;
    double small = 0.0, large = 0.0;
    quarrow::test::AllocationCounter counter;
    int64_t frames = 0;
    for (auto _ : aState) {
        small += GlideNsPerFrame(*list, 1000, 200, laidOut);
        large += GlideNsPerFrame(*list, 100000, 200, laidOut);
        ++frames;
    }
    small /= static_cast<double>(frames);
    large /= static_cast<double>(frames);
    // The reference: placing as many row transforms by hand.
    std::vector<platform::Transform*> rows;
    for (int i = 0; i < laidOut; ++i)
        rows.push_back(platform::GameObject::Create("r")->transform());
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < 20000; ++f) {
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i]->SetLocalPosition(
                platform::Vector3(0.0f, static_cast<float>(f % 100) + static_cast<float>(i) * 140.0f, 0.0f));
        benchmark::ClobberMemory();
    }
    const double reference =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / 20000.0;
    aState.counters["rows_laid_out"] = laidOut;
    aState.counters["ns_per_frame_1000_rows"] = small;
    aState.counters["ns_per_frame_100000_rows"] = large;
    aState.counters["ratio_100000_to_1000"] = small > 0.0 ? large / small : 0.0;
    aState.counters["reference_ns_per_frame"] = reference;
    aState.counters["ratio_to_reference"] = reference > 0.0 ? small / reference : 0.0;
    aState.counters["allocs_per_glide_pair"] =
        frames ? static_cast<double>(counter.Count()) / static_cast<double>(frames) : 0.0;
}

}  // namespace

BENCHMARK(StaticScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(LeaderboardScroll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
