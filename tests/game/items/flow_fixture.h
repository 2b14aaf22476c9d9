#pragma once
// A clean world for the tests of things changing hands: the flow test presets and their flying copies
// pooled, the pad and filter systems in the engine, and a frame stepper that runs the engine, the
// components, the routines and the tweens as the main loop does. Helpers build heroes, storages and pads
// in code the way a scene authors them.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
#include "framework/utils/a.h"
#include "game/items/action_list.h"
#include "game/items/input_filter.h"
#include "game/items/interactive_area.h"
#include "game/items/interactive_input.h"
#include "game/items/interactive_input_system.h"
#include "game/items/interactive_storage.h"
#include "game/items/inventory.h"
#include "game/items/output_filter.h"
#include "game/items/resource_filter_system.h"
#include "game/items/thing_move_animation.h"
#include "game/items/things_db.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/clean_world.h"
#include "tests/support/frame_step.h"
#include "tests/support/log_capture.h"

namespace quarrow::test {

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/flow");
        problems.emplace(LogCapture::Keep::Problems);
        db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
        ASSERT_NE(db, nullptr);
        cash = db->Get("cash");
        cashB = db->Get("cash_b");
        wood = db->Get("wood");
        hat = db->Get("hat");
        key = db->Get("key");
        auto* pools = platform::Resources::Load<moxwork::pools::MoxPoolPreset>("Data/things_pool");
        ASSERT_NE(pools, nullptr);
        for (const auto& item : pools->items)
            moxwork::pools::MoxPool::Add(item);
        app = std::make_unique<platform::Application>();
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { moxwork::core::MoxEngine::Execute(); });
        app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        moxwork::core::MoxEngine::Add(&filterSystem, 0);
        moxwork::core::MoxEngine::Add(&inputSystem, 0);
    }
    void TearDown() override {
        app.reset();
        Clean();
        problems.reset();
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot("");
    }
    static void Clean() {
        moxwork::pools::MoxPool::Clear();
        moxwork::core::MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        ::quarrow::test::CleanWorld();
        moxwork::utils::A::ResetSettings();
    }

    void Frame(float aSeconds = kFrame) { app->Frame(aSeconds); }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            Frame();
    }
    // Runs frames for about aSeconds of game time.
    void Run(float aSeconds) { Frames(static_cast<int>(aSeconds / kFrame + 0.5f)); }
    // Runs frames until aDone holds (at most aLimit seconds); whether it did.
    template <class F>
    bool RunUntil(F&& aDone, float aLimit = 10.0f) {
        for (float t = 0.0f; t < aLimit; t += kFrame) {
            if (aDone()) return true;
            Frame();
        }
        return aDone();
    }

    // An inactive object to author: add components, set fields, then Activate.
    static platform::GameObject* Authoring(std::string_view aName, const platform::Vector3& aPosition = {}) {
        platform::GameObject* go = platform::World::Current().CreateObject(aName);
        go->SetActive(false);
        go->transform()->SetPosition(aPosition);
        return go;
    }
    static void Activate(platform::GameObject* aObject, bool aRegister = true) {
        aObject->SetActive(true);
        if (aRegister) {
            if (auto* e = aObject->GetComponent<moxwork::core::MoxEntity>())
                moxwork::core::MoxEngine::AddEntity(e);
        }
    }

    // The hero: tagged "Player", with an inventory holding aCash of cash.
    Inventory* MakeHero(int aCash = 0, const platform::Vector3& aPosition = {}) {
        platform::GameObject* go = Authoring("Hero", aPosition);
        go->SetTag("Player");
        auto* inventory = go->AddComponent<Inventory>();
        Activate(go, false);
        if (aCash > 0) inventory->Give(cash, aCash, 1.0f);
        return inventory;
    }

    // A storage a pad serves: an InteractiveStorage with an inventory (and an entity).
    Inventory* MakeStorage(std::string_view aName, const platform::Vector3& aPosition = {}) {
        platform::GameObject* go = Authoring(aName, aPosition);
        go->AddComponent<moxwork::core::MoxEntity>();
        go->AddComponent<Inventory>();
        go->AddComponent<InteractiveStorage>();
        Activate(go);
        return go->GetComponent<Inventory>();
    }

    struct Pad {
        InteractiveInput* input = nullptr;
        InteractiveArea* area = nullptr;
        InputFilter* inputFilter = nullptr;
        OutputFilter* outputFilter = nullptr;
        ActionList* actions = nullptr;
    };
    // A storage pad: the hero gives aPreset (up to aLimit in the storage) through an input filter.
    Pad MakeInputPad(Inventory* aStorage, ThingPreset* aPreset, int aLimit,
                     const platform::Vector3& aPosition = {}) {
        Pad pad = MakePadObject("InputPad", aStorage, aPosition);
        pad.inputFilter = pad.input->gameObject()->AddComponent<InputFilter>();
        pad.inputFilter->items.push_back({aPreset, aStorage, aLimit});
        Activate(pad.input->gameObject());
        return pad;
    }
    // A counter pad: the storage hands aPreset out, up to aLimit carried.
    Pad MakeOutputPad(Inventory* aStorage, ThingPreset* aPreset, int aLimit,
                      const platform::Vector3& aPosition = {}) {
        Pad pad = MakePadObject("OutputPad", aStorage, aPosition);
        pad.outputFilter = pad.input->gameObject()->AddComponent<OutputFilter>();
        pad.outputFilter->items.push_back({aPreset, aLimit});
        Activate(pad.input->gameObject());
        return pad;
    }

    int Quantity(const Inventory* aInventory, const ThingPreset* aPreset) const {
        return aInventory->GetQuantityBy(aPreset);
    }

    std::unique_ptr<platform::Application> app;
    ResourceFilterSystem filterSystem;
    InteractiveInputSystem inputSystem;
    ThingsDB* db = nullptr;
    ThingPreset *cash = nullptr, *cashB = nullptr, *wood = nullptr, *hat = nullptr, *key = nullptr;
    std::optional<LogCapture> problems;

private:
    Pad MakePadObject(std::string_view aName, Inventory* aStorage, const platform::Vector3& aPosition) {
        platform::GameObject* go = Authoring(aName, aPosition);
        go->AddComponent<moxwork::core::MoxEntity>();
        Pad pad;
        pad.area = go->AddComponent<InteractiveArea>();
        pad.input = go->AddComponent<InteractiveInput>();
        pad.input->interactiveArea = pad.area;
        pad.actions = go->AddComponent<ActionList>();
        if (aStorage) {
            ActionItem link;
            link.target = aStorage->GetComponent<InteractiveStorage>();
            pad.actions->list.push_back(link);
        }
        return pad;
    }
};

}  // namespace quarrow::test
