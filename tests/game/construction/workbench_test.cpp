// Workbenches: a batch every craftDuration while the stock is below the limit, checked twice a second,
// and the output pad over the stock that hands out at most its limit.
#include "tests/game/construction/construction_fixture.h"

using namespace quarrow;
using namespace quarrow::test;

namespace {

class Workbench : public ConstructionTest {
protected:
    struct Bench {
        CraftWorkbench* bench;
        Inventory* stock;
    };
    // The stock, the storage and the workbench sit on one object. Starting stock is given after
    // activation but before a frame runs, so the bench's first update already finds it.
    Bench MakeBench(std::vector<ResourceAmount> aResult, int aLimit, float aDuration, int aStock = 0) {
        platform::GameObject* go = Authoring("Bench");
        go->AddComponent<moxwork::core::MoxEntity>();
        auto* stock = go->AddComponent<Inventory>();
        go->AddComponent<InteractiveStorage>();
        auto* bench = go->AddComponent<CraftWorkbench>();
        bench->result = std::move(aResult);
        bench->limit = aLimit;
        bench->craftDuration = aDuration;
        Activate(go);
        if (aStock > 0) stock->Give(hat, aStock, 1.0f);
        return {bench, stock};
    }
};

TEST_F(Workbench, AnEmptiedWorkbenchRefillsAtItsIntervalUpToItsLimit) {
    Bench b = MakeBench({{hat, 1}}, 6, 2.5f);
    std::vector<double> times;
    b.stock->EventGive.Subscribe(
        [&](Inventory*, Inventory::Item*) { times.push_back(platform::Time::time()); });
    // With batches at most about 3 s apart, six of them need some 18 s, so 20 s is enough to reach
    // the limit.
    Run(20.0f);
    EXPECT_EQ(Quantity(b.stock, hat), 6);
    ASSERT_EQ(times.size(), 6u);
    for (size_t i = 1; i < times.size(); ++i) {
        const double gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 2.5 - 1e-3) << i;
        EXPECT_LE(gap, 3.0 + 2 * kFrame) << "a batch plus at most half a second of check delay";
    }
    Run(10.0f);
    EXPECT_EQ(Quantity(b.stock, hat), 6) << "it waits at the limit";
    b.stock->Take(hat, 2);
    // Two hats are missing, and two batches take at most about 6 s.
    Run(7.0f);
    EXPECT_EQ(Quantity(b.stock, hat), 6);
}

TEST_F(Workbench, ABatchStartedBelowTheLimitIsFinishedPastIt) {
    // The limit is tested only when a batch starts: 5 is below 6, so three more are made and the
    // stock ends at 8. The 5 s would leave time for further batches, but 8 is past the limit.
    Bench b = MakeBench({{hat, 3}}, 6, 1.0f, 5);
    Run(5.0f);
    EXPECT_EQ(Quantity(b.stock, hat), 8);
}

TEST_F(Workbench, AnEmptyResultCraftsEmptyBatchesForever) {
    Bench b = MakeBench({}, 6, 0.5f);
    int started = 0;
    bool was = false;
    // Counts the changes from idle to crafting. Nothing is ever added to the stock, so the limit
    // never stops the bench and new batches keep starting.
    for (int i = 0; i < 600; ++i) {
        Frame();
        if (b.bench->IsCrafting && !was) ++started;
        was = b.bench->IsCrafting;
    }
    EXPECT_GE(started, 5);
    EXPECT_TRUE(b.stock->items.empty());
}

TEST_F(Workbench, ItsOutputPadHandsOutAtMostItsLimitWhileTheHeroStaysOnIt) {
    Bench b = MakeBench({{hat, 1}}, 6, 0.5f, 6);
    Inventory* hero = MakeHero();
    Pad pad = MakeOutputPad(b.stock, hat, 3);
    pad.area->Enter(hero->gameObject());
    int most = 0;
    for (int i = 0; i < 1800; ++i) {
        Frame();
        // Held and flying things are added up every frame and the peak is kept, since the final
        // count alone would not show that too many were sent at some moment.
        most = std::max(most, Quantity(hero, hat) + ThingMoveAnimation::CarriedTo(hero, hat));
    }
    EXPECT_EQ(Quantity(hero, hat), 3);
    EXPECT_EQ(most, 3) << "counting what is in the air";
    EXPECT_EQ(Quantity(b.stock, hat), 6) << "and the bench refilled what it gave";
}

}  // namespace
