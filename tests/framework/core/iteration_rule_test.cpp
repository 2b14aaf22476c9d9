// The one iteration rule (framework/core/mox_node_list.h), checked on every walk that follows it: scenario
// passes, node-list walks, delayed calls, task managers, event raises and the runtime's update hooks.
//
// Each walk holds elements 0, 1 and 2. While the walk visits its middle element, that element removes
// the one visited before it, itself, or the one still to come, or adds element 3. The walk and the next
// one must then visit exactly what the rule says.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/mox_delayed.h"
#include "framework/core/mox_delayed_call_scenario.h"
#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/core/mox_simple_system.h"
#include "framework/tasks/mox_task_manager.h"
#include "framework/tasks/mox_task_manager_scenario.h"
#include "platform/core/event.h"
#include "platform/runtime/runtime.h"
#include "tests/framework/core/fixture.h"
#include "tests/support/clean_world.h"

using namespace moxwork::core;

namespace {

using Visit = std::function<void(int)>;

// One kind of walk: makes elements that report their visits, changes them, walks.
class Walked {
public:
    virtual ~Walked() = default;
    virtual void Make(int aIndex, const Visit& aVisit) = 0;
    virtual void Remove(int aIndex) = 0;
    virtual void Walk() = 0;
    // Visit order: the last element first (scenarios, node lists, delayed calls, task managers) or the
    // first (events, runtime hooks).
    virtual bool Backward() const = 0;
    // Elements that are done once visited (delayed calls).
    virtual bool OneShot() const { return false; }
};

// --- The walks ----------------------------------------------------------------------------------------

class ScenarioPass : public Walked {
    struct Member : ISystem, IExecuteSystem {
        int index = 0;
        Visit visit;
        void Execute() override { visit(index); }
    };

public:
    void Make(int aIndex, const Visit& aVisit) override {
        auto m = std::make_unique<Member>();
        m->index = aIndex;
        m->visit = aVisit;
        // The added element ranks below the others: the pass would reach its place later in this walk.
        _scenario.Add(m.get(), aIndex < 3 ? 0 : -1);
        _members.push_back(std::move(m));
    }
    void Remove(int aIndex) override { _scenario.Remove(_members[static_cast<size_t>(aIndex)].get()); }
    void Walk() override { _scenario.Execute(); }
    bool Backward() const override { return true; }

private:
    MoxScenario _scenario{"walked"};
    std::vector<std::unique_ptr<Member>> _members;
};

class Visitor : public platform::Component {
    QUARROW_TYPE(Visitor, platform::Component)
public:
    int index = 0;
    Visit visit;
};

class VisitSystem : public MoxSimpleSystemOf<Visitor> {
public:
    void UpdateNode(Visitor* aVisitor) override { aVisitor->visit(aVisitor->index); }
};

class NodeListWalk : public Walked {
public:
    NodeListWalk() { _system = MoxEngine::Add<VisitSystem>(0); }
    explicit NodeListWalk(bool aInOrder) : _inOrder(aInOrder) {}
    void Make(int aIndex, const Visit& aVisit) override {
        platform::GameObject* go = platform::World::Current().CreateObject("e" + std::to_string(aIndex));
        auto* entity = go->AddComponent<MoxEntity>();
        auto* visitor = go->AddComponent<Visitor>();
        visitor->index = aIndex;
        visitor->visit = aVisit;
        _entities.push_back(entity);
        MoxEngine::AddEntity(entity);
    }
    void Remove(int aIndex) override { MoxEngine::RemoveEntity(_entities[static_cast<size_t>(aIndex)]); }
    void Walk() override {
        if (!_inOrder) return _system->Execute();
        // A plain range-for over the list is a walk too, first node to last.
        for (MoxNodeOf<Visitor>* node : *MoxEngine::GetNodes<MoxNodeOf<Visitor>>())
            node->Component1()->visit(node->Component1()->index);
    }
    bool Backward() const override { return !_inOrder; }

private:
    bool _inOrder = false;
    VisitSystem* _system = nullptr;
    std::vector<MoxEntity*> _entities;
};

class NodeListInOrder : public NodeListWalk {
public:
    NodeListInOrder() : NodeListWalk(true) {}
};

class DelayedCalls : public Walked {
public:
    void Make(int aIndex, const Visit& aVisit) override {
        _calls.push_back(MoxDelayed::Call(0.0f, [aVisit, aIndex] { aVisit(aIndex); }));
    }
    void Remove(int aIndex) override { _calls[static_cast<size_t>(aIndex)].Kill(); }
    void Walk() override {
        platform::Time::BeginFrame(0.02f);
        MoxDelayed::Scenario()->Execute();
    }
    bool Backward() const override { return true; }
    bool OneShot() const override { return true; }

private:
    std::vector<DelayedCallHandle> _calls;
};

class TaskManagers : public Walked {
public:
    void Make(int aIndex, const Visit& aVisit) override {
        auto m = moxwork::tasks::MoxTaskManager::Do(true);
        m->Task([aVisit, aIndex] {
            aVisit(aIndex);
            return true;
        });
        _managers.push_back(m);
    }
    void Remove(int aIndex) override { _managers[static_cast<size_t>(aIndex)]->Kill(); }
    void Walk() override { moxwork::tasks::MoxTaskManager::Scenario()->Execute(); }
    bool Backward() const override { return true; }

private:
    std::vector<moxwork::tasks::MoxTaskManager::Ptr> _managers;
};

class EventRaise : public Walked {
public:
    void Make(int aIndex, const Visit& aVisit) override {
        _subscriptions.push_back(_event.Subscribe([aVisit, aIndex] { aVisit(aIndex); }));
    }
    void Remove(int aIndex) override { _event.Unsubscribe(_subscriptions[static_cast<size_t>(aIndex)]); }
    void Walk() override { _event.Raise(); }
    bool Backward() const override { return false; }

private:
    platform::Event<> _event;
    std::vector<platform::Subscription> _subscriptions;
};

class Updater : public platform::Component {
    QUARROW_TYPE(Updater, platform::Component)
public:
    int index = 0;
    Visit visit;
    void Update() override { visit(index); }
};

class RuntimeUpdates : public Walked {
public:
    void Make(int aIndex, const Visit& aVisit) override {
        auto* u = platform::World::Current().CreateObject("u")->AddComponent<Updater>();
        u->index = aIndex;
        u->visit = aVisit;
        _updaters.push_back(u);
        // The first three start before the first walk; a later one waits for the next frame's starts.
        if (aIndex < 3) platform::Runtime::Current().RunStarts();
    }
    void Remove(int aIndex) override { _updaters[static_cast<size_t>(aIndex)]->SetEnabled(false); }
    void Walk() override {
        platform::Runtime::Current().RunStarts();
        platform::Runtime::Current().RunUpdates();
    }
    bool Backward() const override { return false; }

private:
    std::vector<Updater*> _updaters;
};

// --- The table ----------------------------------------------------------------------------------------

enum class Change { RemoveEarlier, RemoveCurrent, RemoveLater, Add };

struct Case {
    const char* walk;
    std::function<std::unique_ptr<Walked>()> make;
    Change change;
};

std::string Describe(const Case& aCase) {
    static const char* const kChanges[] = {"RemoveEarlier", "RemoveCurrent", "RemoveLater", "Add"};
    return std::string(aCase.walk) + "_" + kChanges[static_cast<int>(aCase.change)];
}
std::string CaseName(const ::testing::TestParamInfo<Case>& aInfo) {
    return Describe(aInfo.param);
}
void PrintTo(const Case& aCase, std::ostream* aOut) {
    *aOut << Describe(aCase);
}

class IterationRule : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        MoxEngine::Shutdown();
        quarrow::test::CleanWorld();
    }
    void TearDown() override {
        MoxEngine::Shutdown();
        quarrow::test::CleanWorld();
    }
};

TEST_P(IterationRule, WalksVisitWhatTheRuleSays) {
    const Case& c = GetParam();
    std::unique_ptr<Walked> walked = c.make();
    const bool backward = walked->Backward();
    // In visit order: first (earlier), middle (current), last (later).
    const int earlier = backward ? 2 : 0, current = 1, later = backward ? 0 : 2;

    std::vector<int> visits;
    int walk = 0;
    bool changed = false;
    const Visit visit = [&](int aIndex) {
        visits.push_back(aIndex);
        if (walk != 0 || aIndex != current || changed) return;
        changed = true;
        switch (c.change) {
            case Change::RemoveEarlier:
                walked->Remove(earlier);
                break;
            case Change::RemoveCurrent:
                walked->Remove(current);
                break;
            case Change::RemoveLater:
                walked->Remove(later);
                break;
            case Change::Add:
                walked->Make(3, visit);
                break;
        }
    };
    for (int i = 0; i < 3; ++i)
        walked->Make(i, visit);

    walked->Walk();
    std::vector<int> expected{earlier, current};
    if (c.change != Change::RemoveLater) expected.push_back(later);
    EXPECT_EQ(visits, expected) << "the walk during which the change was made";

    visits.clear();
    walk = 1;
    walked->Walk();
    expected.clear();
    if (!walked->OneShot()) {
        for (int i : {earlier, current, later}) {
            const bool removed = (c.change == Change::RemoveEarlier && i == earlier) ||
                                 (c.change == Change::RemoveCurrent && i == current) ||
                                 (c.change == Change::RemoveLater && i == later);
            if (!removed) expected.push_back(i);
        }
    }
    // The added element ranks last in the scenario and was appended to every other list: the next walk
    // reaches it last when walking forward or in a scenario, first otherwise.
    if (c.change == Change::Add) {
        const bool last = !backward || std::string(c.walk) == "ScenarioPass" || walked->OneShot();
        expected.insert(last ? expected.end() : expected.begin(), 3);
    }
    EXPECT_EQ(visits, expected) << "the next walk";
}

template <class T>
std::function<std::unique_ptr<Walked>()> Maker() {
    return [] { return std::make_unique<T>(); };
}

std::vector<Case> AllCases() {
    const std::pair<const char*, std::function<std::unique_ptr<Walked>()>> walks[] = {
        {"ScenarioPass", Maker<ScenarioPass>()},       {"NodeListWalk", Maker<NodeListWalk>()},
        {"NodeListInOrder", Maker<NodeListInOrder>()}, {"DelayedCalls", Maker<DelayedCalls>()},
        {"TaskManagers", Maker<TaskManagers>()},       {"EventRaise", Maker<EventRaise>()},
        {"RuntimeUpdates", Maker<RuntimeUpdates>()},
    };
    std::vector<Case> cases;
    for (const auto& [name, make] : walks) {
        for (Change change : {Change::RemoveEarlier, Change::RemoveCurrent, Change::RemoveLater, Change::Add})
            cases.push_back({name, make, change});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWalk, IterationRule, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
