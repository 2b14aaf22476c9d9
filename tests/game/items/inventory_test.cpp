// Things database and inventories: lookups, one-unit flows with their event order, copies, checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/items/inventory.h"
#include "game/items/thing_checker.h"
#include "game/items/things_db.h"
#include "platform/assets/resources.h"
#include "platform/core/world.h"
#include "tests/support/alloc_counter.h"

using namespace quarrow;

namespace {

// Checks inventories directly, with no engine or frames: each call takes effect before it returns,
// so results are read on the next line. The fixture loads the things database and one inventory
// whose events are written down as strings in the order they are raised. Tests that care about
// order clear this log after their setup, then compare the whole list, so an extra event fails as
// surely as a missing one. Other inventories are created without listeners.
class Items : public ::testing::Test {
protected:
    void SetUp() override {
        platform::World::Current().Reset();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/items");
        db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
        ASSERT_NE(db, nullptr);
        cash = db->Get("cash");
        bundle = db->Get("cash_bundle");
        wood = db->Get("wood");
        stone = db->Get("stone");
        inventory = platform::World::Current().CreateObject("holder")->AddComponent<Inventory>();
        Listen(inventory);
    }
    // The listeners hold a pointer to this fixture while the world is shared between tests, so the
    // world is emptied before the fixture goes away.
    void TearDown() override {
        platform::World::Current().Reset();
        platform::Resources::SetRoot("");
    }
    void Listen(Inventory* aInventory) {
        auto note = [this](const char* aName) {
            // The name is captured by value as a pointer; this is sound because the callers pass
            // string literals, which live as long as the program.
            return [this, aName](Inventory*, Inventory::Item*) { events.push_back(aName); };
        };
        aInventory->EventPickup.Subscribe(note("Pickup"));
        aInventory->EventGive.Subscribe(note("Give"));
        aInventory->EventTake.Subscribe(note("Take"));
        aInventory->EventAdd.Subscribe(note("Add"));
        aInventory->EventRemove.Subscribe(note("Remove"));
        aInventory->EventClear.Subscribe([this](Inventory*) { events.push_back("Clear"); });
        // Written as Change(old quantity,action), for example Change(2,Pickup). Changes to the
        // whole list report -1 as the old quantity.
        aInventory->EventChange.Subscribe(
            [this](Inventory*, Inventory::Item*, int aOld, Inventory::Action aAction) {
                events.push_back("Change(" + std::to_string(aOld) + "," +
                                 std::string(platform::EnumToName(aAction)) + ")");
            });
    }
    ThingsDB* db = nullptr;
    ThingPreset *cash = nullptr, *bundle = nullptr, *wood = nullptr, *stone = nullptr;
    Inventory* inventory = nullptr;
    std::vector<std::string> events;
};

TEST_F(Items, DatabaseLookups) {
    EXPECT_EQ(db->Get("Cash"), nullptr);  // names are case-sensitive
    // cash and bundle share this kind; a lookup by kind gives a single preset, here cash.
    EXPECT_EQ(db->Get(ThingKind::Cash), cash);
    EXPECT_EQ(db->Get(ThingKind::Tablet), nullptr);
    EXPECT_EQ(db->Get(wood), wood);
    EXPECT_EQ(db->GetByCategory(ThingCategory::Resource), (std::vector<ThingPreset*>{cash, bundle, wood}));
    std::vector<ThingPreset*> target{stone};
    // Matches are appended and the target is not cleared first, so the stone already in it stays
    // in front.
    db->SelectThingsBy(ThingKind::Cash, target);
    EXPECT_EQ(target, (std::vector<ThingPreset*>{stone, cash, bundle}));
    EXPECT_FLOAT_EQ(bundle->RarityWeight(), 0.35f);
}

TEST_F(Items, PickupOfAStackablePresetRaisesOnlyItsOwnEvents) {
    inventory->Pickup(cash, 2);
    events.clear();
    auto entry = inventory->Pickup(cash, 3);
    // The entry exists with 2 units, so the pickup raises it to 5 in place: no Add event, and the
    // old quantity reported is 2.
    EXPECT_EQ(events, (std::vector<std::string>{"Pickup", "Change(2,Pickup)"}));
    EXPECT_EQ(entry->quantity, 5);
}

TEST_F(Items, PickupOfANonStackablePresetGoesThroughAdd) {
    inventory->Pickup(wood, 2);
    events.clear();
    auto entry = inventory->Pickup(wood, 1);
    // Two changes are raised for one pickup. The Add step reports the real old quantity, 2, while
    // the Pickup step reports 0, so a listener cannot take the latter as what was held. The units
    // still join the one existing entry, 2 + 1 = 3, which is marked new again.
    EXPECT_EQ(events, (std::vector<std::string>{"Add", "Change(2,Add)", "Pickup", "Change(0,Pickup)"}));
    EXPECT_EQ(inventory->items.size(), 1u);
    EXPECT_EQ(entry->quantity, 3);
    EXPECT_TRUE(entry->isNew);
}

TEST_F(Items, TakingTheLastUnitsRemovesTheEntry) {
    inventory->Give(wood, 3);
    events.clear();
    EXPECT_TRUE(inventory->Take(wood, 3));
    // Take works through Remove, so the removal events come first. Both changes report 3, the
    // quantity before the call, although the entry has already left the list when Take is raised.
    EXPECT_EQ(events, (std::vector<std::string>{"Remove", "Change(3,Remove)", "Take", "Change(3,Take)"}));
    EXPECT_TRUE(inventory->items.empty());
    EXPECT_FALSE(inventory->Take(wood, 1));  // guarded: nothing held
    inventory->Give(stone, 1);
    // A refused take is all or nothing: the one stone held stays.
    EXPECT_FALSE(inventory->Take(stone, 2));  // guarded: not enough
    EXPECT_EQ(inventory->GetByPreset(stone)->quantity, 1);
}

TEST_F(Items, RemoveTrustsItsCallerAndKeepsTheEntryReadable) {
    inventory->Give(stone, 2);
    // Unlike Take, Remove does not compare the amount with what is held: 2 - 5 gives -3, and the
    // entry leaves the list. The returned pointer keeps it alive for the caller; a preset that is
    // not held gives null.
    auto removed = inventory->Remove(stone, 5);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->quantity, -3);
    EXPECT_TRUE(inventory->items.empty());
    EXPECT_EQ(inventory->Remove(stone, 1), nullptr);
    inventory->RemoveAt(7, 1);  // outside the list: nothing
}

TEST_F(Items, QuantitiesCountByKind) {
    inventory->Give(cash, 3);
    inventory->Give(bundle, 2);
    inventory->Give(wood, 4);
    EXPECT_EQ(inventory->GetQuantityBy(ThingKind::Cash), 5);
    EXPECT_EQ(inventory->GetQuantityBy(cash), 5);  // a preset counts every preset of its kind
    EXPECT_TRUE(inventory->Contains(ThingKind::Wood));
    EXPECT_FALSE(inventory->Contains(stone));
    // This uses up exactly the 3 units of cash and leaves the 2 of bundle. Contains with a preset
    // then says no, as it looks for that very preset, while the checker below still counts the
    // bundle's 2 as cash.
    EXPECT_TRUE(inventory->Take(ThingKind::Cash, 3));
    EXPECT_FALSE(inventory->Contains(cash));

    auto* checker = inventory->gameObject()->AddComponent<ThingChecker>();
    checker->items.push_back({cash, 2});
    EXPECT_TRUE(checker->HasThingIn(*inventory));  // the bundle's two count as cash
    checker->items.push_back({wood, 5});
    // Every requirement must be met: cash still passes with 2, but only 4 of the 5 wood are held.
    EXPECT_FALSE(checker->HasThingIn(*inventory));
}

TEST_F(Items, ClearAndCopy) {
    auto* other = platform::World::Current().CreateObject("other")->AddComponent<Inventory>();
    auto e = other->Give(wood, 2, 0.5f);
    e->group = ThingGroup::Beta;
    e->isNew = true;
    other->dropInterval = 0.4f;
    other->dropLoot = false;
    inventory->Give(stone, 1);
    events.clear();
    inventory->CopyFrom(*other);
    // The stone held before is replaced without a Clear or Remove event, so a listener learns of a
    // copy only through this one change.
    EXPECT_EQ(events, (std::vector<std::string>{"Change(-1,Copy)"}));  // no EventClear
    ASSERT_EQ(inventory->items.size(), 1u);
    const auto& copy = inventory->items[0];
    EXPECT_NE(copy.get(), e.get());
    EXPECT_FLOAT_EQ(copy->chance, 0.5f);
    EXPECT_EQ(copy->group, ThingGroup::Beta);
    EXPECT_FALSE(copy->isNew);
    EXPECT_FLOAT_EQ(inventory->dropInterval, 0.4f);
    // Not every setting travels: chance, group and dropInterval are copied, but isNew and dropLoot
    // are not, so the false set on the source does not show up here.
    EXPECT_TRUE(inventory->dropLoot);
    events.clear();
    inventory->Clear();
    EXPECT_EQ(events, (std::vector<std::string>{"Clear", "Change(-1,Clear)"}));
}

TEST_F(Items, LockNeverGoesBelowZero) {
    // If this took the count to -1, the calls below would end at -1 + 2 - 1 = 0 and the inventory
    // would read as unlocked. Held at 0, they end at 1.
    inventory->Unlock();
    EXPECT_FALSE(inventory->IsLocked());
    inventory->Lock();
    inventory->Lock();
    inventory->Unlock();
    EXPECT_TRUE(inventory->IsLocked());
}

TEST_F(Items, AuthoredContentLoadsAndCopiesDeeply) {
    platform::Json authored = platform::Json::parse(
        R"({"items": [{"preset": "Data/Things/wood", "quantity": 3, "chance": 0.5, "group": "Alpha"}], "dropInterval": 0.2})");
    ASSERT_TRUE(platform::ReadFields(*inventory, authored));
    ASSERT_EQ(inventory->items.size(), 1u);
    EXPECT_EQ(inventory->items[0]->preset.Get(), wood);
    EXPECT_EQ(inventory->items[0]->group, ThingGroup::Alpha);
    // Copying the list clones its entries, though they are held by pointer, so the 99 written to
    // the copy cannot reach the original.
    Inventory::ItemList copy = inventory->items;
    copy[0]->quantity = 99;
    EXPECT_EQ(inventory->items[0]->quantity, 3);  // copies never share an entry
}

// What a dropper does all the time: a loot table copied in, units given and taken until it is empty. Once
// warm, entries that left are reused (never one somebody still holds), so none of it allocates.
TEST_F(Items, EntriesThatLeftAreReusedOnceNobodyHoldsThem) {
    Inventory* loot = platform::World::Current().CreateObject("crate")->AddComponent<Inventory>();
    loot->Add(cash, 4);
    loot->Add(wood, 1, 0.5f)->group = ThingGroup::Alpha;
    // Not the fixture's inventory: its listeners write down every event.
    Inventory* dropper = platform::World::Current().CreateObject("dropper")->AddComponent<Inventory>();
    // One cycle copies in 4 cash and 1 wood, adds 1 stone and takes the 6 units one at a time. The
    // loop ends because taking the last unit of an entry removes it, bringing the next to the
    // front.
    auto cycle = [&] {
        dropper->CopyFrom(*loot);
        dropper->Give(stone, 1, 0.75f);
        while (!dropper->items.empty())
            dropper->Take(dropper->items[0]->preset.Get(), 1);
    };
    // The first cycle may allocate its entries and lists, so it runs before the counter exists.
    cycle();
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        cycle();
    EXPECT_EQ(counter.Count(), 0);

    // A removed entry somebody still reads is left alone: the next entry is another one, and blank.
    Inventory::ItemPtr held = dropper->Give(stone, 2, 0.5f);
    dropper->Take(stone, 2);
    // The entry just removed is still held above, so it must not be reused here.
    Inventory::ItemPtr next = dropper->Add(cash, 1);
    EXPECT_NE(next.get(), held.get());
    EXPECT_EQ(held->quantity, 0);
    EXPECT_EQ(held->preset.Get(), stone);
    // The cycles used entries with group Alpha and chances of 0.5 and 0.75; the defaults here show
    // that none of this carries over into a new entry.
    EXPECT_EQ(next->group, ThingGroup::None);
    EXPECT_EQ(next->chance, 1.0f);
    EXPECT_FALSE(next->isNew);
}

}  // namespace
