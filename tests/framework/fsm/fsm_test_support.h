#pragma once
// A state that writes down every hook it hears, the machine of a fresh prefab copy, and a clean world,
// clock and asset root (at tests/data/fsm) for every machine test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fsm/fsm_state.h"
#include "framework/fsm/fsm_system.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/runtime.h"
#include "tests/support/clean_world.h"

namespace moxwork::fsm::test {

using Lines = std::vector<std::string>;

// Every hook of every journal state, in the order they ran.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The machine of a fresh copy of the prefab (null when the copy or its machine is missing).
inline FSMSystem* MachineFrom(std::string_view aPrefab) {
    platform::GameObject* object = platform::Instantiate(aPrefab);
    return object ? object->GetComponent<FSMSystem>() : nullptr;
}

class JournalState : public FSMState {
    QUARROW_TYPE(JournalState, FSMState)
public:
    // Off while a test counts allocations (writing down allocates).
    static inline bool recording = true;

    std::string label;
    int executes = 0;
    platform::GameObject* owner = nullptr;

    void Create(platform::GameObject* aOwner) override {
        owner = aOwner;
        Note("Create");
    }
    void Destroy(platform::GameObject* aOwner) override {
        EXPECT_EQ(aOwner, owner);
        Note("Destroy");
    }
    void Enter() override {
        // The machine activates a state before it enters.
        EXPECT_TRUE(gameObject()->activeInHierarchy()) << label;
        Note("Enter");
    }
    void Execute() override { ++executes; }
    void Exit() override {
        EXPECT_TRUE(gameObject()->activeInHierarchy()) << label;
        Note("Exit");
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }

    static void DeclareFields(platform::Fields<JournalState>& f) { f.Add("label", &JournalState::label); }

private:
    void Note(const char* aHook) {
        if (recording) Journal().push_back(std::string(aHook) + " " + label);
    }
};

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/fsm");
    }
    void TearDown() override {
        Clean();
        platform::Resources::SetRoot("");
    }
    static void Clean() {
        ::quarrow::test::CleanWorld();
        platform::Resources::UnloadAll();
        Journal().clear();
        JournalState::recording = true;
    }

    // The machine's state object of that name (active or not).
    static JournalState* StateNamed(FSMSystem& aMachine, std::string_view aName) {
        for (int i = 0; i < aMachine.StateCount(); ++i) {
            FSMState* state = aMachine.StateAt(i);
            if (state && state->gameObject()->name() == aName) return static_cast<JournalState*>(state);
        }
        return nullptr;
    }
    // The labels of the states whose objects are active.
    static std::vector<std::string> Active(FSMSystem& aMachine) {
        std::vector<std::string> labels;
        for (int i = 0; i < aMachine.StateCount(); ++i) {
            FSMState* state = aMachine.StateAt(i);
            if (state && state->gameObject()->activeSelf()) {
                labels.push_back(static_cast<JournalState*>(state)->label);
            }
        }
        return labels;
    }
    void Frame() { app.Frame(0.02f); }

    platform::Application app;
};

}  // namespace moxwork::fsm::test
