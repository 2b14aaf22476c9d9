// Level 1's construction as authored: the first bed pad, paid with the hero's cash, builds bed A1 and
// reveals the kitchen and the second bed pad; after a save and a fresh load of the level it is still
// completed, the bed is built again, and nothing is paid twice. The other pads wait hidden, and the
// workbenches fill their stock.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"
#include "game/construction/build_place.h"
#include "game/construction/build_reveal.h"
#include "game/construction/build_system.h"
#include "game/construction/craft_things_system.h"
#include "game/construction/craft_workbench.h"
#include "game/items/interactive_area.h"
#include "game/items/interactive_input_system.h"
#include "game/items/inventory.h"
#include "game/items/resource_filter_system.h"
#include "game/items/things_db.h"
#include "game/shell/game_layers.h"
#include "game/shell/save_service.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/application.h"
#include "platform/system/data_directory.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace fs = std::filesystem;
using namespace quarrow;

namespace {

// The level scene is loaded directly, without the level manager, and run with the real build,
// craft, input and filter systems on a fixed 1/60 s frame. Load fills the pools, registers the
// systems and the scene's entities with the engine and brings in the save service; Unload takes
// all of that down again, so a test can do both twice to imitate a restart. The systems and the
// save service are fixture members that outlive each load, while world objects do not and are
// looked up by name.
constexpr float kFrame = 1.0f / 60.0f;

class LevelOnePads : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's saves.
        dataDir = fs::temp_directory_path() / ("quarrow_level_one_pads_" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        // Set before anything is saved, so that the test's save lands in the temporary directory
        // and not in the player's own data.
        platform::DataDirectory::SetOverride(dataDir.string());
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
        GameLayers::Register();
        problems.emplace(quarrow::test::LogCapture::Keep::Problems);
        app = std::make_unique<platform::Application>();
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { moxwork::core::MoxEngine::Execute(); });
        app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        // A loaded resource and not a world object: the same pointer is used before and after a
        // reload.
        cash = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath)->Get("cash");
    }
    void TearDown() override {
        // Comes first, while the application and the log capture still exist. It also makes the
        // engine let go of the systems, which are members of this fixture, before they are
        // destroyed.
        Unload();
        app.reset();
        problems.reset();
        platform::Resources::SetRoot("");
        platform::DataDirectory::SetOverride("");
        fs::remove_all(dataDir);
    }
    // The level loaded and registered as the level manager does it, with the systems that pay and build.
    void Load() {
        // The pools are filled before the scene is loaded, so that things can be taken from them
        // from the first frame on.
        auto* pools = platform::Resources::Load<moxwork::pools::MoxPoolPreset>("Data/things_pool");
        ASSERT_NE(pools, nullptr);
        for (const auto& item : pools->items)
            moxwork::pools::MoxPool::Add(item);
        // The engine gets the addresses of fixture members, so every Load needs an Unload before
        // the next one or the end of the test.
        moxwork::core::MoxEngine::Add(&craft, 0);
        moxwork::core::MoxEngine::Add(&input, 0);
        moxwork::core::MoxEngine::Add(&build, 0);
        moxwork::core::MoxEngine::Add(&filters, 0);
        ASSERT_NE(platform::SceneManager::LoadScene("Level_01_ColdCreek"), nullptr);
        // Registers what lies under the scene's "Stage" object; the scene has to be loaded by now,
        // and Initialize follows once systems and entities are both in.
        moxwork::core::MoxEngine::AddEntitiesFromHierarchy("Stage");
        moxwork::core::MoxEngine::Initialize();
        save.AddedToEngine();
        save.MarkWorldReady(true);
        // One frame, so that the systems have run once before a test looks at the level.
        Frame();
    }
    void Unload() {
        // The save service leaves while the level's objects still exist; only then is the scene
        // dropped.
        save.RemovedFromEngine();
        platform::SceneManager::Reset();
        moxwork::pools::MoxPool::Clear();
        moxwork::core::MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        quarrow::test::CleanWorld();
        moxwork::utils::A::ResetSettings();
    }
    void Frame() { app->Frame(kFrame); }
    void Run(float aSeconds) {
        // Counts in whole frames, so Run(3.0f) is about 180 of them, and a time of zero or less
        // runs none.
        for (float t = 0.0f; t < aSeconds; t += kFrame)
            Frame();
    }
    // Gives null both for a missing object and for one without the component. What it finds
    // belongs to the world and is gone after Unload.
    template <class T>
    static T* Find(std::string_view aName) {
        platform::GameObject* go = platform::World::Current().Find(aName);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Looked up on each call, because a reload replaces the hero.
    Inventory* Hero() { return Find<Inventory>("L1_Hero"); }
    int HeroCash() { return Hero()->GetQuantityBy(cash); }

    fs::path dataDir;
    std::unique_ptr<platform::Application> app;
    std::optional<quarrow::test::LogCapture> problems;
    BuildSystem build;
    ResourceFilterSystem filters;
    InteractiveInputSystem input;
    CraftThingsSystem craft;
    SaveService save;
    ThingPreset* cash = nullptr;
};

TEST_F(LevelOnePads, TheFirstBedPadBuildsTheBedAndStaysBuiltAfterAReload) {
    Load();
    BuildPlace* pad = Find<BuildPlace>("L1_Pad_BedA1");
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->IsShown());
    EXPECT_EQ(pad->Quantity(), 5);
    for (const char* hidden : {"L1_Pad_Kitchen", "L1_Pad_BedA2", "L1_Pad_TableD1", "L1_Pad_Infirmary",
                               "L1_Pad_BedA3", "L1_Pad_Gatehouse"}) {
        ASSERT_NE(Find<BuildPlace>(hidden), nullptr) << hidden;
        EXPECT_FALSE(Find<BuildPlace>(hidden)->IsShown()) << hidden;
    }
    EXPECT_FALSE(Find<BuildReveal>("L1_Bed_A1")->IsRevealed());

    // Two more than the pad's price of 5, so the 2 left over show that it takes its price and no
    // more.
    Hero()->Give(cash, 7, 1.0f);
    // Enters the pad's area directly, in place of walking the hero there.
    pad->GetComponent<InteractiveArea>()->Enter(Hero()->gameObject());
    Run(3.0f);
    EXPECT_TRUE(pad->IsCompleted()) << "paid within 3 s";
    EXPECT_EQ(HeroCash(), 2);
    // The pad completes first; this second gives the bed and the next pads time to appear.
    Run(1.0f);
    EXPECT_TRUE(Find<BuildReveal>("L1_Bed_A1")->IsRevealed());
    EXPECT_TRUE(Find<BuildPlace>("L1_Pad_Kitchen")->IsShown());
    EXPECT_TRUE(Find<BuildPlace>("L1_Pad_BedA2")->IsShown());
    EXPECT_FALSE(Find<BuildPlace>("L1_Pad_BedA3")->IsShown());
    ASSERT_TRUE(save.WriteSave());
    const std::string stored = platform::Prefs::Shared().GetString(SaveService::kKey, "");
    EXPECT_NE(stored.find("L1_Pad_BedA1_save"), std::string::npos) << stored;

    Unload();
    Load();
    // Read only after Load, when the level's objects are there to take their saved state.
    ASSERT_TRUE(save.ReadSave());
    Frame();
    EXPECT_TRUE(Find<BuildPlace>("L1_Pad_BedA1")->IsCompleted());
    EXPECT_EQ(HeroCash(), 2);
    Run(1.0f);
    EXPECT_TRUE(Find<BuildReveal>("L1_Bed_A1")->IsRevealed());
    EXPECT_TRUE(Find<BuildPlace>("L1_Pad_Kitchen")->IsShown());
    EXPECT_TRUE(Find<BuildPlace>("L1_Pad_BedA2")->IsShown());
    // Standing where the pad was takes nothing: it cannot be paid twice.
    Find<BuildPlace>("L1_Pad_BedA1")->GetComponent<InteractiveArea>()->Enter(Hero()->gameObject());
    // As long as the first payment was given, so a pad that still took cash would have cut into
    // the 2 left.
    Run(3.0f);
    EXPECT_EQ(HeroCash(), 2);
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(LevelOnePads, TheWorkbenchesFillTheirStockAndTheHatPadHandsOutThree) {
    Load();
    // Tablets at 4, 8 and 12 s make three by now, and the fourth is not due until 16 s, so 14 s
    // leaves slack on both sides.
    Run(14.0f);
    // Counts a bench's own product in the inventory on the same object, so the test need not name
    // the thing.
    auto stock = [&](const char* aName) {
        const CraftWorkbench* bench = Find<CraftWorkbench>(aName);
        return bench->GetComponent<Inventory>()->GetQuantityBy(bench->Product());
    };
    EXPECT_EQ(stock("L1_HatRack"), 6);
    EXPECT_EQ(stock("L1_Pharmacy"), 3) << "a tablet every 4 s plus the check, already underground";
    Find<InteractiveArea>("L1_Out_Hats")->Enter(Hero()->gameObject());
    Run(4.0f);
    const ThingPreset* hat = Find<CraftWorkbench>("L1_HatRack")->Product();
    // The rack held 6, so it is the pad that stops at 3 and not a lack of stock.
    EXPECT_EQ(Hero()->GetQuantityBy(hat), 3);
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

}  // namespace
