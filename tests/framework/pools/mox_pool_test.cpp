// Pools: stack order, growth rules, one-shot callbacks, frame-stepped loading, no allocation when warm.
#include <gtest/gtest.h>

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
#include "framework/pools/mox_pool_loader.h"
#include "framework/pools/mox_pool_loader_system.h"
#include "framework/utils/a.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/runtime.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

using namespace moxwork::pools;
using moxwork::core::MoxEngine;

// A component of the pooled test template that counts its enable hooks.
class PoolProbe : public platform::Component {
    QUARROW_TYPE(PoolProbe, platform::Component)
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

namespace {

// Every test starts and ends without pools, engine or world objects, and takes its presets from a
// test data root set before the first load.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/pools");
    }
    void TearDown() override {
        Clean();
        platform::Resources::SetRoot("");
    }
    static void Clean() {
        // Pools and engine are reached through static calls, not through the fixture, so a new
        // fixture object alone would not reset them.
        MoxPool::Clear();
        MoxEngine::Shutdown();
        ::quarrow::test::CleanWorld();
    }
    // Dereferences the loaded preset without a null check, so it needs the resource root that
    // SetUp sets. The tests below rely on its order: item 0 is `coin`, three instances that may
    // not grow, and item 1 is `puff`, which stops at five.
    static const MoxPoolPreset& Preset() {
        return *platform::Resources::Load<MoxPoolPreset>("Pools/test_pool");
    }
};

TEST_F(Pools, FixedPoolsHandOutLastInFirstOut) {
    MoxPool::Add(Preset().items[0]);
    platform::GameObject* a = MoxPool::Get("coin");
    platform::GameObject* b = MoxPool::Get("coin");
    platform::GameObject* c = MoxPool::Get("coin");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->name(), "coin");
    EXPECT_EQ(MoxPool::Get("coin"), nullptr);  // empty and may not grow
    // Only b goes back while a and c stay out, so b is the one instance the next take can give.
    b->GetComponent<MoxPoolable>()->ReturnToPool();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(MoxPool::Get("coin"), b);
    // GrowCount counts instances created, not takes: it is still 3 after four successful takes (a,
    // b, c, then b again) and one refused.
    EXPECT_EQ(MoxPool::GetContainer("coin")->GrowCount, 3);
}

TEST_F(Pools, CappedGrowthStopsAtTheMaximum) {
    MoxPool::Add(Preset().items[1]);
    int got = 0;
    // Nothing is returned, so the pool has to grow once its first instances are out. The loop ends
    // only on a null result: a pool without a cap would hang here instead of failing.
    while (MoxPool::Get("puff"))
        ++got;
    EXPECT_EQ(got, 5);
    EXPECT_EQ(MoxPool::GetContainer("puff")->GrowCount, 5);
}

TEST_F(Pools, DebugInfoReportsEveryPoolThatCreatedInstances) {
    MoxPool::Add(Preset().items[0]);
    // The capture starts after Add, so anything logged while the pool was built stays out of the
    // exact line count below.
    quarrow::test::LogCapture log;
    moxwork::utils::A::verbosity = moxwork::utils::Verbosity::None;  // shown whatever the verbosity
    MoxPool::DebugInfo();
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // carry the None verbosity into later tests.
    moxwork::utils::A::ResetSettings();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Pool `coin` grew by 3"), std::string::npos);
}

TEST_F(Pools, OneShotCallbacksFireOnceEventsEveryTime) {
    MoxPool::Add(Preset().items[0]);
    auto* p = MoxPool::Get<MoxPoolable>("coin");
    ASSERT_NE(p, nullptr);
    int returned = 0, placed = 0, extracted = 0, extractedEvents = 0;
    // Attached after p was taken, so that first extraction is not counted. The loop then gives
    // three returns and three takes: the chained callbacks may run for the first of each only, the
    // event subscribers for all three.
    p->OnReturned([&] { ++returned; })->OnExtracted([&] { ++extracted; });
    p->EventPlacedToPool.Subscribe([&] { ++placed; });
    p->EventExtractedFromPool.Subscribe([&] { ++extractedEvents; });
    for (int i = 0; i < 3; ++i) {
        p->ReturnToPool();
        // Two more coins wait in the pool throughout, so getting p back each time shows that the
        // last one returned is the first one out.
        ASSERT_EQ(MoxPool::Get<MoxPoolable>("coin"), p);
    }
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(extracted, 1);
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(extractedEvents, 3);
}

TEST_F(Pools, BrokenSetUpsWarnAndGoOn) {
    platform::log::ResetCounts();
    EXPECT_EQ(MoxPool::Get("nowhere"), nullptr);
    platform::GameObject* stray = platform::World::Current().CreateObject("stray");
    stray->AddComponent<MoxPoolable>()->ReturnToPool();  // made by no pool: left alone
    EXPECT_TRUE(stray->activeSelf());
    MoxPoolPreset::Item bare;
    bare.template_ = platform::Template(platform::Resources::Load<platform::Prefab>("Pools/bare"));
    bare.initialSize = 2;
    // Add still returns a container when none of the template's copies can be pooled; it is just
    // empty.
    MoxPoolContainer* c = MoxPool::Add(bare);
    EXPECT_EQ(c->AvailableCount(), 0);
    // The unknown name, the stray return and the two unusable copies make four. The check is a
    // lower bound, so an additional warning does not fail it.
    EXPECT_GE(platform::log::Count(platform::LogLevel::Warning), 4);
    // The copies that could not be pooled do not stay behind under the container.
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(c->transform()->childCount(), 0);
}

// One instance returned twice would sit in the pool twice, and two takes would hand out the same object.
TEST_F(Pools, ASecondReturnIsIgnoredAndReported) {
    MoxPool::Add(Preset().items[0]);
    auto* a = MoxPool::Get<MoxPoolable>("coin");
    // Takes the other two coins, so the pool is empty and whatever it holds later can only have
    // come from returning a.
    ASSERT_TRUE(MoxPool::Get("coin") && MoxPool::Get("coin"));
    a->ReturnToPool();
    // Created after the first, valid return, so the single captured line belongs to the second
    // one.
    quarrow::test::LogCapture log;
    a->ReturnToPool();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("`coin` is already in its pool"), std::string::npos);
    EXPECT_EQ(MoxPool::GetContainer("coin")->AvailableCount(), 1);
    EXPECT_EQ(MoxPool::Get<MoxPoolable>("coin"), a);
    // Had the second return stored a again, this take would hand out a once more instead of null.
    EXPECT_EQ(MoxPool::Get("coin"), nullptr);
}

// An instance destroyed from outside while it waited in its pool is skipped, not handed out.
TEST_F(Pools, InstancesDestroyedWhilePooledAreSkipped) {
    MoxPool::Add(Preset().items[0]);
    MoxPoolContainer* c = MoxPool::GetContainer("coin");
    // Peek shows the top instance without taking it. Destroying that one puts the dead entry where
    // the next Get looks first.
    MoxPoolable* top = c->Peek();
    ASSERT_NE(top, nullptr);
    platform::Destroy(top->gameObject());
    // Destruction is carried out by the flush; without it the takes below would meet an object
    // that is only marked for removal.
    platform::World::Current().FlushDestroyed();
    platform::GameObject* first = MoxPool::Get("coin");
    platform::GameObject* second = MoxPool::Get("coin");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(MoxPool::Get("coin"), nullptr);  // only two were left
}

TEST_F(Pools, SameNameUsesTheFirstPoolAdded) {
    MoxPoolContainer* first = MoxPool::Add(Preset().items[0]);
    MoxPool::Add(Preset().items[0]);
    EXPECT_EQ(MoxPool::GetContainer("coin"), first);
    // Both pools stay registered and the name list keeps duplicates; only the lookup by name
    // settles on the first.
    EXPECT_EQ(MoxPool::GetPoolNames(), (std::vector<std::string>{"coin", "coin"}));
    // The typed variant matches both pools because the coin template carries a PoolProbe.
    EXPECT_EQ(MoxPool::GetPoolNames<PoolProbe>().size(), 2u);
}

TEST_F(Pools, LoaderSystemAddsTenItemsPerFrame) {
    MoxPoolLoaderSystem loader;
    std::vector<float> progress;
    int completed = 0;
    loader.EventProcess.Subscribe(
        [&](MoxPoolLoaderSystem*, float aProgress) { progress.push_back(aProgress); });
    // The two presets hold 23 items together, so steps of ten end at 10, 20 and 23, which gives
    // the three progress values checked below.
    loader.SetCountPerStep(10)->AddPresets({"Pools/many_a", "Pools/many_b"})->OnComplete([&] {
        ++completed;
    });
    loader.StartLoading();
    EXPECT_TRUE(loader.IsStarted());
    EXPECT_EQ(MoxEngine::Scenario()->Systems().size(), 1u);
    // Two frames more than the three needed, so a loader that kept reporting after its end would
    // break the exact size check.
    for (int i = 0; i < 5; ++i)
        MoxEngine::Execute();
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 10.0f / 23.0f);
    EXPECT_FLOAT_EQ(progress[1], 20.0f / 23.0f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(MoxEngine::Scenario()->Systems().empty());  // leaves the engine when done
    EXPECT_EQ(MoxPool::Containers().size(), 23u);
    EXPECT_NE(platform::World::Current().Find("Pools"), nullptr);
}

TEST_F(Pools, LoaderRefusesNothingAndMissingPresets) {
    platform::log::ResetCounts();
    MoxPoolLoaderSystem empty;
    empty.StartLoading();
    EXPECT_FALSE(empty.IsStarted());
    MoxPoolLoaderSystem missing;
    missing.AddPreset("Pools/does_not_exist")->AddPreset("Pools/test_pool");
    missing.StartLoading();
    for (int i = 0; i < 3; ++i)
        MoxEngine::Execute();
    EXPECT_FALSE(missing.IsStarted());
    // The two pools are `coin` and `puff` from the test preset; the failed preset before it in the
    // list does not stop it.
    EXPECT_EQ(MoxPool::Containers().size(), 2u);  // the preset that loaded still loads
    // The count was reset before the first loader, so it covers both the empty start and the
    // missing preset.
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Assert), 2);
}

TEST_F(Pools, LoaderComponentStepsInARoutine) {
    platform::Application app;
    platform::GameObject* go = platform::World::Current().CreateObject("loader");
    auto* loader = go->AddComponent<MoxPoolLoader>();
    loader->pools.emplace_back(platform::Resources::Load<MoxPoolPreset>("Pools/many_a"));
    loader->countPerStep = 5;
    loader->loadOnStart = true;
    int started = 0, completed = 0;
    loader->OnStart([&] { ++started; })->OnComplete([&] { ++completed; });
    app.Frame(0.02f);  // Start: loading begins, the routine waits a frame
    EXPECT_EQ(started, 0);
    for (int i = 0; i < 4; ++i)
        app.Frame(0.02f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);  // 13 items at 5 a frame: three frames
    EXPECT_FALSE(loader->IsStarted());
    EXPECT_EQ(MoxPool::Containers().size(), 13u);
}

TEST_F(Pools, LoaderComponentWithNothingToLoadCompletesAtOnce) {
    platform::Application app;
    auto* loader = platform::World::Current().CreateObject("loader")->AddComponent<MoxPoolLoader>();
    loader->pools.emplace_back(platform::Resources::Load<MoxPoolPreset>("Pools/empty"));
    int started = 0, completed = 0;
    loader->OnStart([&] { ++started; })->OnComplete([&] { ++completed; });
    // Called directly, since loadOnStart is not set here. A preset without items still has to give
    // one start and one completion.
    loader->StartLoading();
    app.Frame(0.02f);  // the routine waits a frame, then starts and completes
    app.Frame(0.02f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(loader->IsStarted());
}

TEST_F(Pools, GetAndReturnAllocateNothingOnceWarm) {
    platform::Application app;
    MoxPool::Add(Preset().items[0]);
    std::vector<MoxPoolable*> out;
    // Room for the three pointers up front, so that push_back does not allocate and get counted
    // against the pool.
    out.reserve(8);
    // Takes all three coins, lets a frame pass, returns them and lets another pass, so the frame
    // work around pooled objects is measured too. clear() keeps the vector's capacity for the next
    // round.
    auto cycle = [&] {
        for (int i = 0; i < 3; ++i)
            out.push_back(MoxPool::Get<MoxPoolable>("coin"));
        app.Frame(0.02f);
        for (MoxPoolable* p : out)
            p->ReturnToPool();
        out.clear();
        app.Frame(0.02f);
    };
    // Warm-up: whatever is allocated on first use happens in these two rounds, before the counter
    // exists.
    cycle();
    cycle();
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        cycle();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
