// Droppers: the choice of one entry per loot group, one unit thrown per interval with its chance,
// rarity draws for Random units, pick-ups thrown from their pools, and droppers going back to theirs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/pools/mox_poolable.h"
#include "game/items/collectable.h"
#include "game/items/drop_system.h"
#include "game/items/dropper.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/trail_renderer.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// A test takes a dropper from its pool, fills its inventory and registers it with Launch; from
// then on the drop system throws its units as frames run. Results are read from the pools, where a
// pick-up that is out counts as thrown, and from what is left in the dropper. Some tests call the
// selection, the rarity draw or the throw directly, without a launched dropper.
class Drops : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        AddPools();
        moxwork::core::MoxEngine::Add(&system, 0);
    }
    // The engine holds a pointer to a member of this fixture, so the system is taken out before
    // the rest is torn down.
    void TearDown() override {
        moxwork::core::MoxEngine::Remove(&system);
        GameplayTest::TearDown();
    }
    // A dropper out of its pool at aPosition (not yet registered).
    Dropper* TakeDropper(const platform::Vector3& aPosition = {}) {
        platform::GameObject* go = moxwork::pools::MoxPool::Get(Dropper::kPoolName, aPosition);
        return go ? go->GetComponent<Dropper>() : nullptr;
    }
    // Registering the entity is what lets the system work on the dropper, so fill its inventory
    // first.
    static void Launch(Dropper* aDropper) {
        moxwork::core::MoxEngine::AddEntity(aDropper->GetComponent<moxwork::core::MoxEntity>());
    }
    // The loot table of the edge case: A and B in group Alpha, C of group None.
    Inventory* Loot() {
        Inventory* loot = Entity("crate")->AddComponent<Inventory>();
        // Add gives back the new entry, so its loot group can be set in the same statement.
        auto add = [&](const char* aName, int aQuantity, float aChance, ThingGroup aGroup) {
            loot->Add(Preset(aName), aQuantity, aChance)->group = aGroup;
        };
        add("cash", 1, 0.5f, ThingGroup::Alpha);
        add("wood", 1, 0.5f, ThingGroup::Alpha);
        add("stone", 3, 0.2f, ThingGroup::None);
        return loot;
    }
    // Pick-ups out of their pools, by preset name.
    std::map<std::string, int> Thrown() const {
        std::map<std::string, int> out;
        // GrowCount less the free ones is the number out of the pool: 3 made with 2 free means 1
        // thrown, listed under "cash" for "pick_cash". Pools with none out are left off, so whole
        // maps can be compared.
        for (auto* c : moxwork::pools::MoxPool::Containers()) {
            if (c->name.rfind("pick_", 0) == 0 && c->GrowCount - c->AvailableCount() > 0)
                out[c->name.substr(5)] = c->GrowCount - c->AvailableCount();
        }
        return out;
    }
    DropSystem system;
};

TEST_F(Drops, OneEntryPerLootGroupIsChosenAndTheOthersLoseAUnit) {
    Inventory* loot = Loot();
    int cash = 0;
    for (int run = 0; run < 40; ++run) {
        Dropper* d = TakeDropper();
        // Cash and wood share a group, so one is drawn and becomes certain at the front of the
        // list. The other loses its single unit and disappears, which leaves two entries with the
        // ungrouped stone untouched.
        d->CopyFrom(*loot)->SelectThings();
        const Inventory& in = *d->OwnInventory();
        ASSERT_EQ(in.items.size(), 2u);
        const Inventory::Item& chosen = *in.items[0];
        EXPECT_TRUE(chosen.preset.Get() == Preset("cash") || chosen.preset.Get() == Preset("wood"));
        EXPECT_EQ(chosen.chance, 1.0f);
        EXPECT_EQ(in.items[1]->preset.Get(), Preset("stone"));
        EXPECT_EQ(in.items[1]->quantity, 3);
        EXPECT_FLOAT_EQ(in.items[1]->chance, 0.2f);
        cash += chosen.preset.Get() == Preset("cash") ? 1 : 0;
        // Emptied before it goes back, so the next run does not find this run's loot in the reused
        // dropper.
        d->OwnInventory()->Clear();
        d->GetComponent<moxwork::pools::MoxPoolable>()->ReturnToPool();
    }
    // Equal weights make about 20 of 40 likely; the wide bounds from 6 to 34 only rule out a draw
    // that hardly varies.
    EXPECT_GT(cash, 5);
    EXPECT_LT(cash, 35);
    EXPECT_EQ(loot->items[0]->chance, 0.5f) << "the source keeps its own table";
}

TEST_F(Drops, AGroupEntryThatIsNotChosenKeepsItsOtherUnits) {
    Inventory* loot = Entity("crate")->AddComponent<Inventory>();
    loot->Add(Preset("cash"), 1, 1.0f)->group = ThingGroup::Beta;
    loot->Add(Preset("wood"), 2, 0.0f)->group = ThingGroup::Beta;  // never drawn
    Dropper* d = TakeDropper();
    d->CopyFrom(*loot)->SelectThings();
    const Inventory& in = *d->OwnInventory();
    ASSERT_EQ(in.items.size(), 2u);
    EXPECT_EQ(in.items[1]->preset.Get(), Preset("wood"));
    // Wood is not drawn and loses one of its two units. The one that remains keeps its chance of
    // 0.
    EXPECT_EQ(in.items[1]->quantity, 1);
    EXPECT_EQ(in.items[1]->chance, 0.0f);
}

TEST_F(Drops, AWeightlessLootGroupIsReportedOnceAndNothingOfItIsMadeSure) {
    platform::GameObject* crate = Entity("L9_Crate_Odd");
    Inventory* loot = crate->AddComponent<Inventory>();
    loot->Add(Preset("cash"), 1, 0.0f)->group = ThingGroup::Alpha;
    loot->Add(Preset("wood"), 1, 0.0f)->group = ThingGroup::Alpha;
    // Two selections from the same crate, one report: a badly weighted chest must not fill the log
    // each time it is opened. The first dropper stays out, so the second run uses another one.
    for (int run = 0; run < 2; ++run) {
        Dropper* d = TakeDropper();
        d->Source = crate;
        d->CopyFrom(*loot)->SelectThings();
        EXPECT_TRUE(d->OwnInventory()->items.empty());
    }
    EXPECT_EQ(LoggedCount("The loot group Alpha of `L9_Crate_Odd` has no weight"), 1);
}

TEST_F(Drops, UnitsComeOutOneAnIntervalFirstEntryFirstWithTheirChances) {
    // Frames of 1/8 s and an interval of 1/4 s: a unit every second frame, exactly.
    Dropper* d = TakeDropper({2, 1, 3});
    Inventory* in = d->OwnInventory();
    in->dropInterval = 0.25f;
    in->Add(Preset("cash"), 2, 1.0f);
    in->Add(Preset("wood"), 1, 1.0f);
    Launch(d);
    // One row per frame: cash leaves on frames 1 and 3, wood on frame 5. Both times are exact in
    // binary, so no rounding can shift a unit by a frame.
    const std::map<std::string, int> expected[] = {
        {{"cash", 1}}, {{"cash", 1}}, {{"cash", 2}}, {{"cash", 2}}, {{"cash", 2}, {"wood", 1}},
    };
    for (const auto& e : expected) {
        Frame(0.125f);
        EXPECT_EQ(Thrown(), e);
    }
    // The last unit left on frame 5, but the dropper stays out for one more interval and goes back
    // on frame 7.
    Frame(0.125f);
    EXPECT_TRUE(d->gameObject()->activeSelf());
    Frame(0.125f);
    EXPECT_FALSE(d->gameObject()->activeSelf()) << "empty: back in its pool";
    EXPECT_FALSE(d->GetComponent<moxwork::core::MoxEntity>()->IsAddedToEngine());
    EXPECT_EQ(Available(Dropper::kPoolName), 2);
}

TEST_F(Drops, AUnitComesOutWithItsEntrysChance) {
    // 200 units at 0.2: about 40 thrown. Each is taken from the dropper whether thrown or not.
    Dropper* d = TakeDropper();
    // Without an interval one unit is handled per frame, so 200 frames empty the entry.
    d->OwnInventory()->dropInterval = 0.0f;
    d->OwnInventory()->Add(Preset("stone"), 200, 0.2f);
    Launch(d);
    int thrown = 0;
    for (int i = 0; i < 200; ++i) {
        Frame();
        // Each thrown stone goes straight back, so the small pool never runs dry.
        for (auto* c : moxwork::pools::MoxPool::Containers()) {
            if (c->name != "pick_stone") continue;
            // Counted before the stones are sent back below, so each frame adds just what was
            // thrown in it.
            thrown += c->GrowCount - c->AvailableCount();
        }
        std::vector<Collectable*> out;
        platform::World::Current().ForEachRoot([&](platform::GameObject* aRoot) {
            aRoot->GetComponentsInChildren<Collectable>(out);
            return false;
        });
        for (Collectable* c : out) {
            // A pick-up leaves the engine before it goes back to its pool, so no registered entity
            // is left pointing at a pooled object.
            moxwork::core::MoxEngine::RemoveEntity(c->GetComponent<moxwork::core::MoxEntity>());
            c->GetComponent<moxwork::pools::MoxPoolable>()->ReturnToPool();
        }
    }
    EXPECT_TRUE(d->OwnInventory()->items.empty());
    EXPECT_GT(thrown, 25);
    EXPECT_LT(thrown, 55);
}

TEST_F(Drops, RandomUnitsAreDrawnByRarity) {
    std::map<std::string, int> drawn;
    for (int i = 0; i < 30000; ++i) {
        ThingPreset* p = Dropper::GetRandomThingOf(*db, ThingKind::Trinket);
        ASSERT_NE(p, nullptr);
        ++drawn[p->name()];
    }
    // Weights 1, 0.35, 0.15, 0.01.
    EXPECT_NEAR(drawn["trinket_common"] / 30000.0, 1.0 / 1.51, 0.02);
    EXPECT_NEAR(drawn["trinket_rare"] / 30000.0, 0.35 / 1.51, 0.02);
    // About 30000 * 0.01 / 1.51 = 199 legendary draws are expected, so the ratio should lie near
    // 100. The floor of 1 avoids a division by zero if none came up.
    const double ratio =
        static_cast<double>(drawn["trinket_common"]) / std::max(1, drawn["trinket_legendary"]);
    EXPECT_GT(ratio, 50.0);
    EXPECT_LT(ratio, 200.0);
    EXPECT_EQ(Dropper::GetRandomThingOf(*db, ThingKind::Coal), nullptr) << "a kind without presets";
}

TEST_F(Drops, ARandomUnitIsThrownAsADrawnPreset) {
    // Random units are drawn from this database, so the system needs it before the dropper's first
    // frame.
    system.SetDatabase(db);
    Dropper* d = TakeDropper();
    d->OwnInventory()->Add(Preset("mystery"), 1, 1.0f);
    Launch(d);
    Frame();
    // Every trinket is thrown through the cash pick-up template in this data.
    EXPECT_EQ(Thrown(), (std::map<std::string, int>{{"cash", 1}}));
}

TEST_F(Drops, AThrownPickUpFliesUpOutOfItsPoolReadyForMagnets) {
    moxwork::core::MoxEntity* e = Dropper::DropThing(Preset("cash"), {1, 0.5f, 1});
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsAddedToEngine());
    const platform::Vector3 p = e->Position();
    EXPECT_NEAR(p.x, 1.0f, 0.1f + 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 0.1f + 1e-5f);
    auto* body = e->Get<platform::Rigidbody>();
    // Impulse f (3 +- 0.5) on a 1 kg body: straight up at f, and out at f.
    EXPECT_GE(body->velocity().y, 2.5f - 1e-4f);
    EXPECT_LE(body->velocity().y, 3.5f + 1e-4f);
    // The sideways speed equals the upward one: with f = 3 the pick-up leaves at 3 up and 3 out,
    // at 45 degrees in whatever direction was drawn.
    EXPECT_NEAR(glm::length(platform::Vector2(body->velocity().x, body->velocity().z)), body->velocity().y,
                1e-3f);
    auto* collectable = e->Get<Collectable>();
    EXPECT_GE(collectable->collectableAnim->SpawnRotation, 300.0f);
    auto* magnetable = e->Get<Magnetable>();
    EXPECT_EQ(magnetable->Delay, magnetable->magnetismDelay);
    EXPECT_TRUE(magnetable->isAvail);
    // An empty trail keeps a reused pick-up from drawing a streak from where it was last
    // collected.
    EXPECT_EQ(magnetable->Trail()->pointCount(), 0);
}

TEST_F(Drops, APresetWithoutAPickUpPoolIsReportedAndItsUnitIsGone) {
    Dropper* d = TakeDropper();
    d->OwnInventory()->Add(Preset("key"), 1, 1.0f);
    Launch(d);
    Frame();
    EXPECT_TRUE(Logged("Can't find the object in the Pool for `key` thing!"));
    // A preset with no pool at all can never be thrown, so its unit is used up; kept, it would
    // hold the dropper forever. An empty pool is handled differently, as the next test shows.
    EXPECT_TRUE(d->OwnInventory()->items.empty());
}

TEST_F(Drops, WhileEveryPickUpOfAKindIsOutTheUnitWaitsInTheDropper) {
    // The stone pool holds two and may not grow.
    std::vector<platform::GameObject*> out;
    // Takes stones until the pool has none left to give.
    while (platform::GameObject* s = moxwork::pools::MoxPool::Get("pick_stone"))
        out.push_back(s);
    ASSERT_EQ(out.size(), 2u);
    Dropper* d = TakeDropper();
    d->OwnInventory()->Add(Preset("stone"), 1, 1.0f);
    Launch(d);
    Frames(5);
    EXPECT_EQ(d->OwnInventory()->GetQuantityBy(Preset("stone")), 1) << "kept, not thrown into nothing";
    // The pool exists and is merely empty, which is a passing state and not an error.
    EXPECT_FALSE(Logged("Can't find the object in the Pool"));
    out.back()->GetComponent<moxwork::pools::MoxPoolable>()->ReturnToPool();
    Frame();
    EXPECT_TRUE(d->OwnInventory()->items.empty());
    EXPECT_EQ(Available("pick_stone"), 0) << "thrown as soon as one came back";
}

TEST_F(Drops, ADropperFollowingATargetDropsWhereTheTargetIs) {
    platform::GameObject* prisoner = Entity("prisoner", {5, 0, 5});
    // Taken at the origin, so a pick-up found near x = 5 proves that the target's place was used.
    Dropper* d = TakeDropper();
    d->FollowTo(prisoner->transform());
    EXPECT_TRUE(d->IsFollow());
    d->OwnInventory()->Add(Preset("cash"), 1, 1.0f);
    Launch(d);
    Frame();
    auto* thrown = moxwork::pools::MoxPool::GetContainer("pick_cash");
    ASSERT_EQ(thrown->GrowCount - thrown->AvailableCount(), 1);
    std::vector<Collectable*> out;
    platform::World::Current().ForEachRoot([&](platform::GameObject* aRoot) {
        aRoot->GetComponentsInChildren<Collectable>(out);
        return false;
    });
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0]->transform()->position().x, 5.0f, 0.2f);
    // Time enough for the emptied dropper to finish and go back; a kept target would make its next
    // user drop loot in the wrong place.
    Seconds(0.2f);
    EXPECT_FALSE(d->IsFollow()) << "a dropper stops following when it is done";
}

}  // namespace
