// Saving: the progress box, the inventory member, and the world save with its guards.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/json/mox_json.h"
#include "framework/json/mox_json_object.h"
#include "framework/utils/a.h"
#include "game/items/inventory.h"
#include "game/items/things_db.h"
#include "game/shell/inventory_loader.h"
#include "game/shell/save_box.h"
#include "game/shell/save_service.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/system/data_directory.h"

using namespace quarrow;
using moxwork::core::MoxEngine;

namespace {

// Checks that the progress box, single inventories and the whole world survive a trip through the
// shared preference store, and what happens when stored data is absent or bad. InventoryLoader
// turns an inventory into JSON and back, while SaveService stores inventories under their object
// names behind a header whose counts come from hooks. The suite redirects the data folder before
// the first use of the store. SetUp then empties the store, resets engine and world, and loads the
// things database before it adds the service.
class Saving : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One private data folder for the whole program: the shared store opens there once.
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("quarrow_save_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Must run before SetUp first touches Prefs::Shared(), because the store picks its folder
        // when it opens. The process id in the name keeps parallel runs apart.
        platform::DataDirectory::SetOverride(dir.string());
    }
    void SetUp() override {
        // The store lives as long as the program, so keys written by one test would otherwise be
        // read by the next.
        platform::Prefs::Shared().DeleteAll();
        MoxEngine::Shutdown();
        platform::World::Current().Reset();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/items");
        db = InventoryLoader::Database();
        // A fatal failure here skips the test body, so the tests use db without checking it.
        ASSERT_NE(db, nullptr);
        service = MoxEngine::Add<SaveService>(1);
        SaveService::Hooks() = {};
    }
    void TearDown() override {
        // The hooks hold lambdas that refer to locals of the finished test, so they are dropped
        // before the shutdown and the world reset can call any.
        SaveService::Hooks() = {};
        MoxEngine::Shutdown();
        platform::World::Current().Reset();
        platform::Resources::SetRoot("");
    }
    // A registered object with an inventory and a savable of kind T.
    template <class T>
    Inventory* MakeSavable(const std::string& aName) {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        auto* entity = go->AddComponent<moxwork::core::MoxEntity>();
        auto* inventory = go->AddComponent<Inventory>();
        go->AddComponent<T>();
        // Registered last, when the inventory and the savable are already on the object.
        MoxEngine::AddEntity(entity);
        return inventory;
    }
    ThingsDB* db = nullptr;
    SaveService* service = nullptr;
};

TEST_F(Saving, FreshProgressBoxHasTheDefaults) {
    // SetUp has deleted all keys, so these values are the defaults and not stored ones.
    SaveBox box = SaveBoxLoader::Load();
    EXPECT_TRUE(box.enableSounds);
    EXPECT_TRUE(box.enableVibro);
    EXPECT_EQ(box.levelIndex, 0);
    EXPECT_EQ(box.displayLevelIndex, 1);
    EXPECT_EQ(box.coins, 0);
    EXPECT_EQ(box.leadboardPlace, 24);
}

TEST_F(Saving, ProgressBoxRoundTripsAndReadsStoredBools) {
    SaveBox box;
    box.enableSounds = false;
    box.levelIndex = 3;
    box.coins = 250;
    SaveBoxLoader::Write(box);
    EXPECT_FALSE(platform::Prefs::Shared().HasUnsavedChanges());  // flushed
    // Bools are stored as integers. The fallback of -1 tells a missing key from a stored false.
    EXPECT_EQ(platform::Prefs::Shared().GetInt("enableSounds", -1), 0);
    SaveBox back = SaveBoxLoader::Load();
    EXPECT_FALSE(back.enableSounds);
    EXPECT_EQ(back.levelIndex, 3);
    EXPECT_EQ(back.coins, 250);
    // A stored 7 reads as true, so the reader does not compare with 1.
    platform::Prefs::Shared().SetInt("enableSounds", 7);
    EXPECT_TRUE(SaveBoxLoader::Load().enableSounds);
}

TEST_F(Saving, InventoryMemberIsWrittenAndReadUnitByUnit) {
    Inventory* source = MakeSavable<SavableStorage>("Storage");
    source->Give(db->Get("wood"), 3);
    source->Give(db->Get("cash"), 10);
    moxwork::json::MoxJSONHandle data = moxwork::json::MoxJSONObject::Create();
    InventoryLoader::WriteData(data, *source);
    // The whole text is compared, so the order of the entries counts as well: wood was given first
    // and is written first.
    EXPECT_EQ(data.ToString(),
              "{ \"inventory\": [ { \"name\": \"wood\", \"quantity\": 3 }, { \"name\": \"cash\", "
              "\"quantity\": 10 } ] }");

    Inventory* target = MakeSavable<SavableStorage>("Other");
    // Something the data does not name, to show that reading replaces the contents instead of
    // adding to them.
    target->Give(db->Get("stone"), 1);
    int gives = 0, clears = 0;
    target->EventGive.Subscribe([&](Inventory*, Inventory::Item*) { ++gives; });
    target->EventClear.Subscribe([&](Inventory*) { ++clears; });
    InventoryLoader::ReadData(data, *target);
    EXPECT_EQ(clears, 1);
    // One event per unit, not per entry: 3 wood and 10 cash make 13, after a single clear.
    EXPECT_EQ(gives, 13);
    EXPECT_FALSE(target->Contains(db->Get("stone")));
    EXPECT_EQ(target->GetQuantityBy(ThingKind::Cash), 10);

    auto empty = moxwork::json::MoxJSON::Parse("{ \"inventory\": [  ] }");
    InventoryLoader::ReadData(empty, *target);  // an empty list leaves the contents alone
    EXPECT_EQ(target->GetQuantityBy(ThingKind::Wood), 3);
}

TEST_F(Saving, CorruptQuantitiesAndNamesAreBounded) {
    Inventory* target = MakeSavable<SavableStorage>("S");
    auto data = moxwork::json::MoxJSON::Parse(
        "{ \"inventory\": [ { \"name\": \"nothing\", \"quantity\": 5 }, { \"name\": \"cash\", \"quantity\": "
        "2000000000 } ] }");
    // The unknown name is skipped without ending the read, and the cash entry behind it is cut to
    // the limit. As units are given one by one, the limit also bounds the number of gives.
    InventoryLoader::ReadData(data, *target);
    EXPECT_EQ(target->GetQuantityBy(ThingKind::Cash), InventoryLoader::kMaxQuantity);
}

TEST_F(Saving, WorldSaveRoundTripsByObjectName) {
    Inventory* player = MakeSavable<SavablePlayer>("Player");
    Inventory* storage = MakeSavable<SavableStorage>("WoodStorage");
    player->Give(db->Get("cash"), 4);
    storage->Give(db->Get("wood"), 2);
    // The hooks capture these locals by reference, so the test can change the counts behind the
    // service's back and watch them being restored.
    int beds = 3, released = 2;
    auto& hooks = SaveService::Hooks();
    hooks.bedsCount = [&] { return beds; };
    hooks.setBedsCount = [&](int v) { beds = v; };
    hooks.releaseCount = [&] { return released; };
    hooks.setReleaseCount = [&](int v) { released = v; };

    // Inventories and hooks are already in place, so it is the missing ready mark alone that makes
    // the write refuse.
    EXPECT_FALSE(service->WriteSave());  // no level ready yet: nothing stored
    EXPECT_FALSE(platform::Prefs::Shared().HasKey(SaveService::kKey));
    service->MarkWorldReady(true);
    ASSERT_TRUE(service->WriteSave());
    const std::string text = platform::Prefs::Shared().GetString(SaveService::kKey);
    // A search with rfind that may only match at position 0 is a starts-with test. Prisoners and
    // tables get no hook here, and their counts are written as 0.
    EXPECT_EQ(
        text.rfind(
            "{ \"header\": { \"version\": 1, \"prisoners_count\": 0, \"beds_count\": 3, \"table_count\": 0, "
            "\"release_count\": 2 }, \"Player\": ",
            0),
        0u)
        << text;

    // Everything saved is now changed, so the checks below pass only if the read restores it. The
    // storage still holds 2 wood: a read that added to it would end with 4, and the stone would
    // remain.
    player->Clear();
    storage->Give(db->Get("stone"), 1);
    beds = 0;
    released = 0;
    ASSERT_TRUE(service->ReadSave());
    EXPECT_EQ(player->GetQuantityBy(ThingKind::Cash), 4);
    EXPECT_EQ(storage->GetQuantityBy(ThingKind::Wood), 2);
    EXPECT_FALSE(storage->Contains(ThingKind::Stone));
    EXPECT_EQ(beds, 3);
    EXPECT_EQ(released, 2);
}

TEST_F(Saving, WrongVersionWarnsAndStillApplies) {
    Inventory* player = MakeSavable<SavablePlayer>("Player");
    // The service itself writes version 1. This header also lacks the counts, which does not stop
    // the inventory from being applied.
    platform::Prefs::Shared().SetString(SaveService::kKey,
                                        "{ \"header\": { \"version\": 2 }, \"Player\": { \"inventory\": [ { "
                                        "\"name\": \"wood\", \"quantity\": 1 } ] } }");
    // Zeroed just before the read, so the count covers that call alone.
    platform::log::ResetCounts();
    EXPECT_TRUE(service->ReadSave());
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Warning), 1);
    EXPECT_EQ(player->GetQuantityBy(ThingKind::Wood), 1);
}

TEST_F(Saving, CorruptTextIsKeptAsideAndTheLevelIsLeftAlone) {
    Inventory* player = MakeSavable<SavablePlayer>("Player");
    player->Give(db->Get("cash"), 5);
    int cleared = 0;
    SaveService::Hooks().clearPrisoners = [&] { ++cleared; };
    SaveService::Hooks().clearCells = [&] { ++cleared; };
    // The quote before the 1 is never closed, so the text cannot be parsed.
    const std::string broken = "{ \"header\": { \"version\": \"1 }";
    platform::Prefs::Shared().SetString(SaveService::kKey, broken);
    platform::log::ResetCounts();
    EXPECT_FALSE(service->ReadSave());
    // Neither clear hook has run, so the level is not emptied ahead of a parse that fails.
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(player->GetQuantityBy(ThingKind::Cash), 5);
    EXPECT_EQ(platform::Prefs::Shared().GetString(SaveService::kCorruptKey), broken);
    // The text has moved to the corrupt key, so a later read does not stumble over it again.
    EXPECT_FALSE(platform::Prefs::Shared().HasKey(SaveService::kKey));
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Error), 1);

    platform::Prefs::Shared().SetString(SaveService::kKey, "just words");  // parses to nothing
    EXPECT_FALSE(service->ReadSave());
    EXPECT_EQ(cleared, 0);
}

TEST_F(Saving, NothingStoredChangesNothing) {
    int cleared = 0;
    SaveService::Hooks().clearPrisoners = [&] { ++cleared; };
    // With no stored key the read reports false and stops before the clear hook.
    EXPECT_FALSE(service->ReadSave());
    EXPECT_EQ(cleared, 0);
}

}  // namespace
