// Levels: loading and unloading through the loader, the engine steps around them, the random draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_node.h"
#include "game/shell/level_manager.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "tests/support/clean_world.h"

using namespace quarrow;
using moxwork::core::MoxEngine;

// The component the test levels' entities carry.
class LevelMarker : public platform::Component {
    QUARROW_TYPE(LevelMarker, platform::Component)
};

namespace {

// Matches the entities that carry a LevelMarker, so the length of its node list tells how many
// level entities the engine knows at a given moment.
struct MarkerNode : moxwork::core::MoxNode {
    LevelMarker* marker = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<MarkerNode>& aSlots) {
        aSlots.Add(&MarkerNode::marker);
    }
};

// Global because the engine creates the Probe itself, with no chance to hand it a list. SetUp
// clears it for each test.
std::vector<std::string> gJournal;

class Probe : public moxwork::core::ISystem,
              public moxwork::core::IInitializeSystem,
              public moxwork::core::IDeinitializeSystem,
              public moxwork::core::ICleanupSystem {
public:
    moxwork::core::MoxNodeList<MarkerNode>* nodes = nullptr;
    // The list is fetched here because the steps below use it without a null check. Each step logs
    // the count it sees, which shows whether it ran before or after the level's entities came or
    // went.
    void AddedToEngine() override { nodes = MoxEngine::GetNodes<MarkerNode>(); }
    void Initialize() override { gJournal.push_back("Initialize:" + std::to_string(nodes->Count())); }
    void Deinitialize() override { gJournal.push_back("Deinitialize:" + std::to_string(nodes->Count())); }
    void Cleanup() override { gJournal.push_back("Cleanup:" + std::to_string(nodes->Count())); }
};

class Levels : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleans before as well as after each test, since the scene manager, engine and world are
        // global and may hold leftovers from other tests.
        Clean();
        gJournal.clear();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/levels");
        app = std::make_unique<platform::Application>();
        // Scene loading advances only through this hook, so nothing loads unless the test runs
        // frames.
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { platform::SceneManager::Update(); });
        platform::GameObject* boot = platform::World::Current().CreateObject("Game");
        loader = boot->AddComponent<LevelLoader>();
        manager = boot->AddComponent<LevelManager>();
        manager->levelsPreset = platform::Resources::Load<LevelsPreset>("Data/levels");
        probe = MoxEngine::Add<Probe>(3);
        loader->EventProcessLoading.Subscribe(
            [this](const std::string&, float aProgress) { progress.push_back(aProgress); });
    }
    void TearDown() override {
        app.reset();
        Clean();
        platform::Resources::SetRoot("");
    }
    static void Clean() {
        platform::SceneManager::Reset();
        MoxEngine::Shutdown();
        ::quarrow::test::CleanWorld();
    }
    // Frames of 0.05 s until aDone or a limit.
    template <class F>
    int RunUntil(F&& aDone, int aLimit = 200) {
        for (int i = 0; i < aLimit; ++i) {
            if (aDone()) return i;
            app->Frame(0.05f);
        }
        return aLimit;
    }
    std::unique_ptr<platform::Application> app;
    LevelLoader* loader = nullptr;
    LevelManager* manager = nullptr;
    Probe* probe = nullptr;
    std::vector<float> progress;
};

TEST_F(Levels, LoadedLevelsRegisterTheirEntitiesThenInitialise) {
    int loaded = 0, finished = 0;
    manager->EventFinishLoading.Subscribe([&] { ++finished; });
    // The callback is attached before the load starts; OnLoaded returns the manager so the two can
    // be chained.
    manager->OnLoaded([&] { ++loaded; })->LoadLevel(1);
    RunUntil([&] { return finished > 0; });
    // Both entities of the level were already in the node list when Initialize ran, so a system
    // can rely on them there.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"Initialize:2"}));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager->IsLevelLoaded());
    EXPECT_EQ(loader->CurrentScene(), "Levels/LevelB");
    EXPECT_EQ(manager->LastScene(), "Levels/LevelB");
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_NE(progress[i], progress[i - 1]);  // only changes

    // The one-shot callback does not run for the next load.
    manager->UnloadCurrentAndLoad(2);
    RunUntil([&] { return finished > 1; });
    EXPECT_EQ(loaded, 1);
    // Leaving a level runs Deinitialize while its 2 entities still exist and Cleanup once they are
    // gone, hence the 0. Only then does the next level initialise.
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"Initialize:2", "Deinitialize:2", "Cleanup:0", "Initialize:2"}));
    EXPECT_EQ(loader->CurrentScene(), "Levels/LevelC");
    EXPECT_EQ(platform::World::Current().Find("ThingB"), nullptr);  // the old level is gone
    EXPECT_NE(platform::World::Current().Find("ThingC"), nullptr);
}

TEST_F(Levels, TheLastReportComesAfterTheDelay) {
    bool done = false;
    // Starts at -1, a time the clock does not give, so the comparison fails if the final progress
    // report never arrives.
    double doneAt = 0, lastProgressAt = -1;
    loader->EventProcessLoading.Subscribe([&](const std::string&, float aProgress) {
        if (aProgress == 1.0f) lastProgressAt = platform::Time::time();
    });
    manager
        ->OnLoaded([&] {
            done = true;
            doneAt = platform::Time::time();
        })
        ->LoadLevel(0);
    RunUntil([&] { return done; });
    // Equal times mean that the 1.0 report and the loaded callback fall in the same frame.
    EXPECT_DOUBLE_EQ(lastProgressAt, doneAt);
    // The delay holds even for a tiny level: 0.25 s is five frames of 0.05 s.
    EXPECT_GE(doneAt, 0.25);
}

TEST_F(Levels, OutOfRangeIndexesWarnAndLoadNothing) {
    manager->LoadLevel(7);
    manager->LoadLevel(-1);
    // The condition is never true, so all 20 frames run and a load that started late would be
    // noticed.
    RunUntil([] { return false; }, 20);
    EXPECT_FALSE(manager->IsLevelLoaded());
    EXPECT_TRUE(gJournal.empty());
}

TEST_F(Levels, HistoryKeepsTheLastTen) {
    // Fills the history by hand with old0 to old11 and trims it to old2 to old11. The load then
    // appends its scene and pushes out old2, which leaves old3 in front.
    for (int i = 0; i < 12; ++i)
        loader->scenesHistory.push_back("old" + std::to_string(i));
    while (loader->scenesHistory.size() > LevelLoader::kHistorySize)
        loader->scenesHistory.pop_front();
    bool finished = false;
    manager->OnLoaded([&] { finished = true; })->LoadLevel(0);
    RunUntil([&] { return finished; });
    ASSERT_EQ(manager->ScenesHistory().size(), 10u);
    EXPECT_EQ(manager->ScenesHistory().front(), "old3");
    EXPECT_EQ(manager->ScenesHistory().back(), "Levels/LevelA");
}

TEST_F(Levels, RandomDrawsNeverRepeatAndGrowTheOthers) {
    // A fixed seed makes the draws the same in every run.
    platform::Random::Seed(11);
    const int first = manager->SelectRandomLevel();
    const auto& table = manager->RandomTable();
    ASSERT_EQ(table.size(), 3u);
    for (const auto& item : table) {
        // The drawn level falls to 0 and so cannot come up next, while the others grow to 1.05.
        EXPECT_FLOAT_EQ(item.probability, item.levelIndex == first ? 0.0f : 1.05f);
    }
    int previous = first;
    for (int i = 0; i < 50; ++i) {
        const int next = manager->SelectRandomLevel();
        EXPECT_NE(next, previous);
        previous = next;
    }
}

TEST_F(Levels, AOneLevelTableAlwaysGivesThatLevel) {
    // The preset is handed out as const but has to be changed in place, because the manager reads
    // its levels from this object. The saved list is put back at the end.
    auto* preset = const_cast<LevelsPreset*>(manager->levelsPreset.Get());
    auto saved = preset->levels;
    // Only LevelB takes part in the draw. The expected result is 1, its index in the full list,
    // not 0, its place among the levels that can be drawn.
    preset->levels = {{"Levels/LevelA", false}, {"Levels/LevelB", true}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager->SelectRandomLevel(), 1);
    preset->levels = saved;
}

}  // namespace
