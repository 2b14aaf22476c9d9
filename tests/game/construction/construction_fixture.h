/*
 * Builds the world that the construction tests run in: the flow world plus a build system and a
 * craft system registered with the engine. The helpers assemble game objects from code, set up
 * their components first and only then activate them, and hand back raw pointers for a test to
 * drive. A derived fixture with its own set-up has to call this one first, since the systems are
 * registered there.
 */
#pragma once
// The flow world with the construction systems, and build pads, reveals and workbenches made in code the
// way the levels author them.

#include <string>
#include <vector>

#include "game/construction/build_place.h"
#include "game/construction/build_reveal.h"
#include "game/construction/build_system.h"
#include "game/construction/craft_things_system.h"
#include "game/construction/savable_building_place.h"
#include "tests/game/items/flow_fixture.h"

namespace quarrow::test {

class ConstructionTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Both systems are fixture members registered by address, and they go in after the base
        // world is up and before a test can make a pad or bench.
        moxwork::core::MoxEngine::Add(&buildSystem, 0);
        moxwork::core::MoxEngine::Add(&craftSystem, 0);
    }

    struct BuildPad {
        BuildPlace* place = nullptr;
        InteractiveArea* area = nullptr;
        InputFilter* filter = nullptr;
        Inventory* inventory = nullptr;
        ActionList* actions = nullptr;
        SavableBuildingPlace* savable = nullptr;
    };
    // A build pad priced aPrice of aPreset, its save on a child, its list: Disable itself, then aSteps.
    BuildPad MakeBuildPad(std::string_view aName, ThingPreset* aPreset, int aPrice,
                          std::vector<ActionItem> aSteps = {}, bool aStartHidden = false) {
        platform::GameObject* go = Authoring(aName);
        go->AddComponent<moxwork::core::MoxEntity>();
        BuildPad pad;
        pad.area = go->AddComponent<InteractiveArea>();
        pad.place = go->AddComponent<BuildPlace>();
        pad.place->interactiveArea = pad.area;
        pad.place->startHidden = aStartHidden;
        pad.inventory = go->AddComponent<Inventory>();
        pad.filter = go->AddComponent<InputFilter>();
        // The pad's own inventory is both the one the price is counted in and the only input
        // inventory, so a pad is paid by giving things to pad.inventory.
        pad.filter->items.push_back({aPreset, pad.inventory, aPrice});
        pad.filter->inputInventories = {pad.inventory};
        pad.actions = go->AddComponent<ActionList>();
        ActionItem disable;
        disable.target = pad.place;
        disable.mode = ActionMode::Disable;
        // Disabling the place comes first in the list, so the caller's steps always stand after
        // it.
        pad.actions->list.push_back(disable);
        for (ActionItem& s : aSteps)
            pad.actions->list.push_back(s);
        platform::GameObject* save =
            platform::World::Current().CreateObject(std::string(aName) + "_save", go->transform());
        save->AddComponent<moxwork::core::MoxEntity>();
        pad.savable = save->AddComponent<SavableBuildingPlace>();
        go->SetActive(true);
        // The pad and its save are separate entities on separate objects, so each is added to the
        // engine by itself, the pad first.
        moxwork::core::MoxEngine::AddEntity(go->GetComponent<moxwork::core::MoxEntity>());
        moxwork::core::MoxEngine::AddEntity(save->GetComponent<moxwork::core::MoxEntity>());
        return pad;
    }

    // Something a pad reveals: a BuildReveal with a model child.
    BuildReveal* MakeReveal(std::string_view aName) {
        platform::GameObject* go = Authoring(aName);
        auto* reveal = go->AddComponent<BuildReveal>();
        platform::GameObject* model = platform::World::Current().CreateObject("model", go->transform());
        reveal->model = model->transform();
        Activate(go, false);
        return reveal;
    }

    static ActionItem Call(InteractiveBehaviour* aTarget, std::string aPort, float aDelay = 0.0f) {
        ActionItem item;
        item.target = aTarget;
        item.port = std::move(aPort);
        item.delay = aDelay;
        return item;
    }

    // False both when the component's object has no entity and when it has one that is not in the
    // engine.
    static bool Registered(const platform::Component* aComponent) {
        const auto* e = aComponent->GetComponent<moxwork::core::MoxEntity>();
        return e && e->IsAddedToEngine();
    }

    BuildSystem buildSystem;
    CraftThingsSystem craftSystem;
};

}  // namespace quarrow::test
