#pragma once
// A state that writes down its hooks, a sensor that reports what a test tells it, and a clean world,
// clock and asset root (at tests/data/ai) for every agent and scenario test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/ai/i_sense.h"
#include "framework/ai/mox_ai_agent.h"
#include "framework/ai/mox_ai_state.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/runtime/application.h"
#include "platform/runtime/runtime.h"
#include "tests/support/clean_world.h"

namespace moxwork::ai::test {

// The hooks of every probe state, in the order they ran.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class ProbeState : public MoxAIState {
    QUARROW_TYPE(ProbeState, MoxAIState)
public:
    // Off while a test counts allocations (writing down allocates).
    static inline bool recording = true;

    int executes = 0;
    float lastDeltaTime = 0.0f;
    float lastTimeScale = 0.0f;
    platform::GameObject* owner = nullptr;

    bool IsFinishedFlag() const { return _isFinished; }

    void Create(platform::GameObject* aOwner) override {
        owner = aOwner;
        Note("Create");
    }
    void Enter() override {
        EXPECT_TRUE(gameObject()->activeInHierarchy()) << gameObject()->name();
        EXPECT_FALSE(_isFinished) << gameObject()->name();
        Note("Enter");
    }
    void Execute(float aDeltaTime, float aTimeScale) override {
        ++executes;
        lastDeltaTime = aDeltaTime;
        lastTimeScale = aTimeScale;
    }
    void Exit() override {
        EXPECT_TRUE(gameObject()->activeInHierarchy()) << gameObject()->name();
        Note("Exit");
    }

private:
    void Note(const char* aHook) {
        if (recording) Journal().push_back(std::string(aHook) + " " + gameObject()->name());
    }
};

// Writes the facts it is given into the world state at every think.
class ProbeSense : public platform::Component, public ISense {
    QUARROW_TYPE(ProbeSense, platform::Component)
public:
    int calls = 0;
    std::vector<std::pair<std::string, bool>> facts;

    void Tell(std::string aAtom, bool aValue) {
        for (auto& fact : facts) {
            if (fact.first == aAtom) {
                fact.second = aValue;
                return;
            }
        }
        facts.emplace_back(std::move(aAtom), aValue);
    }
    void CollectConditions(MoxAIAgent& aAgent, MoxAICondition& aWorldState) override {
        ++calls;
        for (const auto& [atom, value] : facts) {
            aWorldState.Set(aAgent.planner, atom, value);
        }
    }
};

// Points the asset root at tests/data/ai and starts every test from an empty world and clock.
class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/ai");
        platform::Random::Seed(7);
    }
    void TearDown() override {
        Clean();
        platform::Resources::SetRoot("");
    }
    static void Clean() {
        ::quarrow::test::CleanWorld();
        platform::Resources::UnloadAll();
        Journal().clear();
        ProbeState::recording = true;
    }
};

class AgentTest : public AssetRootTest {
protected:
    // A copy of the agent prefab, with its sensor (null when it has none).
    struct Guard {
        MoxAIAgent* agent = nullptr;
        ProbeSense* sense = nullptr;
    };
    static Guard Make(std::string_view aPrefab) {
        Guard guard;
        if (platform::GameObject* object = platform::Instantiate(aPrefab)) {
            guard.agent = object->GetComponent<MoxAIAgent>();
            guard.sense = object->GetComponent<ProbeSense>();
        }
        return guard;
    }

    // The agent's state object of that name.
    static ProbeState* StateNamed(MoxAIAgent& aAgent, std::string_view aName) {
        for (int i = 0; i < aAgent.StateCount(); ++i) {
            MoxAIState* state = aAgent.StateAt(i);
            if (state && state->gameObject()->name() == aName) return static_cast<ProbeState*>(state);
        }
        return nullptr;
    }
    // The names of the state objects that are active.
    static std::vector<std::string> Active(MoxAIAgent& aAgent) {
        std::vector<std::string> names;
        for (int i = 0; i < aAgent.StateCount(); ++i) {
            MoxAIState* state = aAgent.StateAt(i);
            if (state && state->gameObject()->activeSelf()) names.push_back(state->gameObject()->name());
        }
        return names;
    }
    static std::string StateName(MoxAIAgent& aAgent) {
        return aAgent.State() ? aAgent.State()->gameObject()->name() : "";
    }

    void Frame(float aSeconds = 0.04f) { app.Frame(aSeconds); }

    platform::Application app;
};

}  // namespace moxwork::ai::test
