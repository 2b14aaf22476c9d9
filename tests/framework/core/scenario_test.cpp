// Scenarios: priority order, pass membership, locking, enabling.
#include <string>
#include <vector>

#include "framework/core/mox_base_scenario.h"
#include "tests/framework/core/fixture.h"

using namespace moxwork::core;

namespace {

// Shared record of the passes: a system appends its name, or the name of the pass, when it is
// called. Comparing the whole vector checks the order and also that nothing else ran. It outlives
// each test, so Scenarios::SetUp empties it.
std::vector<std::string> gRan;

class Named : public ISystem, public IExecuteSystem {
public:
    explicit Named(std::string aName = "?") : name(std::move(aName)) {}
    std::string name;
    // Counts of the engine's callbacks, so a test can tell a change that has been applied from one
    // still waiting, and can spot a callback sent twice.
    int added = 0, removed = 0;
    void AddedToEngine() override { ++added; }
    void RemovedFromEngine() override { ++removed; }
    void Execute() override { gRan.push_back(name); }
};

class EveryPass : public ISystem,
                  public IInitializeSystem,
                  public IDeinitializeSystem,
                  public IExecuteSystem,
                  public IExecuteFixedSystem,
                  public ICleanupSystem,
                  public IEnableSystem,
                  public IDisableSystem,
                  public IResetSystem {
public:
    void Initialize() override { gRan.push_back("Initialize"); }
    void Deinitialize() override { gRan.push_back("Deinitialize"); }
    void Execute() override { gRan.push_back("Execute"); }
    void ExecuteFixed() override { gRan.push_back("ExecuteFixed"); }
    void Cleanup() override { gRan.push_back("Cleanup"); }
    void Enable() override { gRan.push_back("Enable"); }
    void Disable() override { gRan.push_back("Disable"); }
    void Reset() override { gRan.push_back("Reset"); }
};

class Scenarios : public quarrow::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gRan.clear();
    }
};

TEST_F(Scenarios, HigherPriorityRunsFirst) {
    const char* names[] = {"Menu", "Service", "Character", "Gameplay", "Prisoner"};
    std::vector<std::unique_ptr<Named>> scenarios;
    for (int p = 0; p < 5; ++p) {
        auto* s = MoxEngine::Add<MoxScenario>(p);
        scenarios.push_back(std::make_unique<Named>(names[p]));
        s->Add(scenarios.back().get(), 0);
    }
    MoxEngine::Execute();
    EXPECT_EQ(gRan, (std::vector<std::string>{"Prisoner", "Gameplay", "Character", "Service", "Menu"}));
}

TEST_F(Scenarios, EqualPrioritiesRunLatestAddedFirst) {
    MoxScenario s("s");
    Named a("A"), b("B"), c("C"), low("low");
    s.Add(&a, 0);
    s.Add(&b, 0);
    s.Add(&low, -1);
    s.Add(&c, 0);
    // In ascending priority, and by age within one priority, the list reads low, A, B, C; the pass
    // visits it from the far end, which gives C, B, A, low.
    s.Execute();
    EXPECT_EQ(gRan, (std::vector<std::string>{"C", "B", "A", "low"}));
    EXPECT_EQ(s.Get<Named>(), &low);  // first in ascending priority order
}

TEST_F(Scenarios, OneAddJoinsEveryPassTheSystemImplements) {
    MoxScenario s("s");
    EveryPass e;
    s.Add(&e, 0);
    s.Initialize();
    s.Execute();
    s.ExecuteFixed();
    s.Cleanup();
    s.Reset();
    s.Deinitialize();
    s.Disable();
    s.Enable();
    EXPECT_EQ(gRan, (std::vector<std::string>{"Initialize", "Execute", "ExecuteFixed", "Cleanup", "Reset",
                                              "Deinitialize", "Disable", "Enable"}));
}

TEST_F(Scenarios, DisabledScenarioSkipsFramePassesOnly) {
    MoxScenario s("s");
    EveryPass e;
    s.Add(&e, 0);
    s.Disable();
    // Disable has just reached the system and logged its own line, which would make the emptiness
    // check below fail.
    gRan.clear();
    s.Execute();
    s.ExecuteFixed();
    s.Cleanup();
    EXPECT_TRUE(gRan.empty());
    s.Initialize();
    s.Deinitialize();
    s.Reset();
    EXPECT_EQ(gRan, (std::vector<std::string>{"Initialize", "Deinitialize", "Reset"}));
    EXPECT_FALSE(s.IsEnabled());
}

TEST_F(Scenarios, ChildScenariosSeeTheParentsPasses) {
    auto* child = MoxEngine::Add<MoxScenario>(1);
    EveryPass e;
    child->Add(&e, 0);
    MoxEngine::Initialize();
    MoxEngine::Disable();  // disables the child in turn
    // With the child disabled, this pass stops before it reaches the system, so no Execute line
    // joins the two from above.
    MoxEngine::Execute();
    EXPECT_EQ(gRan, (std::vector<std::string>{"Initialize", "Disable"}));
    EXPECT_FALSE(child->IsEnabled());
}

TEST_F(Scenarios, LockedChangesWaitForUnlock) {
    MoxScenario s("s");
    Named a("A"), b("B");
    s.Add(&b, 0);
    s.Lock();
    // Locks are counted: two calls here need two Unlocks. Until the second one, Add and Remove
    // hand back the pointer but change nothing, so the pass below still runs B and not A.
    s.Lock();
    EXPECT_EQ(s.Add(&a, 5), &a);
    EXPECT_EQ(s.Remove(&b), &b);
    EXPECT_EQ(a.added, 0);
    s.Execute();
    EXPECT_EQ(gRan, (std::vector<std::string>{"B"}));
    s.Unlock();
    EXPECT_TRUE(s.IsLocked());
    EXPECT_EQ(a.added, 0);
    // The count falls from 1 to 0, and the waiting changes are applied inside this call, callbacks
    // included.
    s.Unlock();
    EXPECT_FALSE(s.IsLocked());
    EXPECT_EQ(a.added, 1);
    EXPECT_EQ(b.removed, 1);
    gRan.clear();
    s.Execute();
    EXPECT_EQ(gRan, (std::vector<std::string>{"A"}));
}

TEST_F(Scenarios, UnlockWithoutLockAppliesAndStaysAtZero) {
    MoxScenario s("s");
    Named a("A");
    s.Unlock();
    EXPECT_FALSE(s.IsLocked());
    s.Add(&a, 0);  // acts at once
    EXPECT_EQ(a.added, 1);
}

TEST_F(Scenarios, RemovingAStrangerStillTellsIt) {
    MoxScenario s("s");
    Named a("A");
    // Removal by pointer calls RemovedFromEngine even though the system was never added, so that
    // callback does not prove an earlier AddedToEngine. Removal by type has to find a match first
    // and returns null here.
    s.Remove(&a);
    EXPECT_EQ(a.removed, 1);
    EXPECT_EQ(s.Remove<Named>(), nullptr);
}

class SelfRemover : public ISystem, public IExecuteSystem {
public:
    MoxScenario* owner = nullptr;
    ISystem* alsoRemove = nullptr;
    void Execute() override {
        gRan.push_back("remover");
        // Both removals happen while the owner's pass is still walking its systems. The order is
        // remover, second, first; with second gone, the pass must still reach first, and exactly
        // once.
        if (alsoRemove) owner->Remove(alsoRemove);
        owner->Remove(this);
    }
};

TEST_F(Scenarios, SystemsMayRemoveThemselvesAndOthersDuringAPass) {
    MoxScenario s("s");
    Named first("first"), second("second");
    SelfRemover r;
    r.owner = &s;
    r.alsoRemove = &second;
    s.Add(&first, 0);
    s.Add(&second, 0);
    s.Add(&r, 0);
    s.Execute();  // remover runs first (latest added), removes itself and the next one
    EXPECT_EQ(gRan, (std::vector<std::string>{"remover", "first"}));
    gRan.clear();
    s.Execute();
    EXPECT_EQ(gRan, (std::vector<std::string>{"first"}));
}

TEST_F(Scenarios, OwnedSystemsAreCreatedAndFoundByType) {
    auto* made = MoxEngine::Add<Named>(2);
    EXPECT_EQ(made->added, 1);
    EXPECT_EQ(MoxEngine::Get<Named>(), made);
    // The engine made this object, yet the test reads it after the removal, so Remove has to leave
    // it alive at least until then.
    EXPECT_EQ(MoxEngine::Remove<Named>(), made);
    EXPECT_EQ(made->removed, 1);
    EXPECT_EQ(MoxEngine::Get<Named>(), nullptr);
}

}  // namespace
