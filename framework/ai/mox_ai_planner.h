#pragma once
// MoxAIPlanner: finds the cheapest-looking sequence of actions that turns a world state into one that
// matches a goal.
//
//   MoxAIPlanner planner;
//   planner.LoadScenario(scenario);                 // or build it: Pre/Post/SetCost by name
//   MoxAIPlan plan;
//   planner.MakePlan(plan, worldState, *planner.GetDefaultGoal());
//   if (plan.Count() > 0) Start(plan[0]);
//
// The search is best-first over whole world states, ranked by the summed action cost plus the number of
// goal atoms still wrong; among equal ranks the state found first goes first. A state already known is
// only found again when the new way there is cheaper. Two states are the same state when their values
// are equal (masks ignored); goals and preconditions are tested with Match, so an atom that either side
// leaves unspecified agrees.
//
// Every query works in storage set up once (the node capacity), so planning allocates nothing once
// warm, and a query never looks at more states than the capacity: a goal that cannot be reached fails
// in bounded time, however large the space of world states behind it.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ai/mox_ai_action.h"
#include "framework/ai/mox_ai_condition.h"
#include "framework/ai/mox_ai_limits.h"
#include "framework/ai/mox_ai_node.h"
#include "framework/ai/mox_ai_plan.h"
#include "platform/core/event.h"

namespace moxwork::ai {

class MoxAIScenario;

class MoxAIPlanner {
public:
    // World states one query may reach before it stops looking further.
    static constexpr int DEFAULT_NODE_CAPACITY = 1024;

    MoxAIPlanner();
    MoxAIPlanner(const MoxAIPlanner&) = delete;
    MoxAIPlanner& operator=(const MoxAIPlanner&) = delete;

    // Raised at the end of every MakePlan with its plan.
    platform::Event<const MoxAIPlan&> EventPlanUpdated;

    // Atom names; an atom's position here is its bit in every condition.
    std::vector<std::string> atoms;
    // In creation order, at most MAX_ACTIONS.
    std::vector<MoxAIAction> actions;
    // Named conditions in creation order (a deque, so a goal once handed out stays where it is).
    std::deque<MoxAICondition> goals;

    // The index of the name, registering it when new and there is room; -1 when there is none.
    int GetAtomIndex(std::string_view aName);
    // The action of that name, created (cost 1, empty conditions) when new and there is room; null
    // when there is none.
    MoxAIAction* GetAction(std::string_view aName);
    MoxAIAction* FindAction(std::string_view aName);
    const MoxAIAction* FindAction(std::string_view aName) const;
    // The goal of that name, created when new.
    MoxAICondition* GetGoal(std::string_view aName);
    MoxAICondition* FindGoal(std::string_view aName);
    const MoxAICondition* FindGoal(std::string_view aName) const;
    // The scenario's default action and goal; null when there is none.
    MoxAIAction* GetDefaultAction();
    MoxAICondition* GetDefaultGoal();

    // One atom of the action's precondition / effect, creating action and atom as needed; false when
    // either cannot be had.
    bool Pre(std::string_view aActionName, std::string_view aAtomName, bool aValue);
    bool Post(std::string_view aActionName, std::string_view aAtomName, bool aValue);
    bool SetCost(std::string_view aActionName, int aCost);

    // Forgets the atoms and the actions; the goals stay.
    void Clear();

    // Adds the scenario's conditions (as atoms, in the scenario's order), actions and goals.
    void LoadScenario(const MoxAIScenario& aScenario);
    const std::string& ScenarioName() const { return _scenarioName; }

    // Plans from aCurrent towards aGoal into aPlan and returns aPlan.isSuccess. A failed plan holds the
    // actions that lead to the last state looked at (possibly none).
    bool MakePlan(MoxAIPlan& aPlan, const MoxAICondition& aCurrent, const MoxAICondition& aGoal);

    // The actions, in list order, whose precondition matches aCurrent (aOut is cleared first).
    void GetPossibleTransitions(const MoxAICondition& aCurrent, std::vector<const MoxAIAction*>& aOut) const;
    // The index of the first node whose world equals aCondition, or -1.
    static int FindEqual(std::span<const MoxAINode> aNodes, const MoxAICondition& aCondition);
    // The plan from the start to aNode: walks back from aNode through the closed node whose world is
    // each node's parent, or through the first closed node (the start) when there is none.
    void ReconstructPlan(MoxAIPlan& aPlan, std::span<const MoxAINode> aClosed, const MoxAINode& aNode);

    // Sets how many world states one query may reach, and sets up the storage for them now.
    void SetNodeCapacity(int aCapacity);
    int NodeCapacity() const { return _nodeCapacity; }
    // World states the last query reached, and whether it ran out of room for more.
    int LastNodeCount() const { return _nodeCount; }
    bool LastSearchTruncated() const { return _truncated; }

private:
    enum class NodeList : uint8_t { Open, Closed, Dropped };

    struct SearchNode {
        MoxAINode node;
        NodeList list = NodeList::Open;
    };

    // One slot of the world-state index; a slot is live only when stamped with the current query.
    struct IndexEntry {
        uint32_t query = 0;
        int32_t node = -1;
    };

    struct OpenEntry {
        int sum;
        int node;
    };

    void EnsureStorage();
    int AddNode(const MoxAICondition& aWorld, const MoxAICondition* aParent, std::string_view aAction,
                int aCost, int aHeuristic, size_t aIndexSlot);
    // The index slot holding that world state, or the empty slot where it would go.
    size_t IndexSlotOf(const MoxAICondition::Atoms& aValues) const;
    int NodeAt(size_t aIndexSlot) const;
    int PopOpen();
    const MoxAINode* FirstClosed() const;

    template <class FindClosed, class First>
    bool Reconstruct(MoxAIPlan& aPlan, const MoxAINode& aNode, FindClosed&& aFindClosed, First&& aFirst,
                     size_t aMaxSteps);

    std::string _scenarioName;
    int _defActionIndex = -1;
    int _defGoalIndex = -1;

    int _nodeCapacity = DEFAULT_NODE_CAPACITY;
    int _nodeCount = 0;
    bool _truncated = false;
    uint32_t _query = 0;
    uint32_t _warned = 0;
    std::vector<SearchNode> _nodes;
    std::vector<IndexEntry> _index;
    std::vector<OpenEntry> _open;
    std::vector<int> _closedOrder;
    std::vector<std::string_view> _steps;
};

}  // namespace moxwork::ai
