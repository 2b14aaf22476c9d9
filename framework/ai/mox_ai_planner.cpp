/*
 * Searches for a sequence of actions that turns one world state into another that matches a goal.
 * Atoms, actions and goals are first built up by name, directly or through LoadScenario, and an
 * atom's position in the list is its bit in a condition. MakePlan then runs a best-first search
 * with _nodes as storage, _open as a heap and _index as a hash table keyed by atom values, and
 * Reconstruct follows the parents back to form the plan. The search storage is kept between
 * queries, and a new query number empties the index without touching its entries.
 */
#include "framework/ai/mox_ai_planner.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/ai/mox_ai_scenario.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"

namespace moxwork::ai {

using utils::A;
using utils::Format;

namespace {
constexpr std::string_view kSender = "[MoxAIPlanner]";

// Warnings a planner gives once (until it is loaded or cleared again), so that an agent re-planning
// every think does not flood the log.
constexpr uint32_t kWarnTruncated = 1u << 0;
constexpr uint32_t kWarnLoop = 1u << 1;
constexpr uint32_t kWarnAtoms = 1u << 2;
constexpr uint32_t kWarnActions = 1u << 3;

// Authored costs are arbitrary integers; a long path of large ones must not wrap around.
int SaturatingAdd(int aA, int aB) {
    // Summed in 64 bits, where two ints cannot overflow, then clamped: 2147483647 + 1 stays
    // 2147483647.
    const int64_t sum = int64_t{aA} + int64_t{aB};
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Spreads the atom bits, because IndexSlotOf keeps just the low bits of the result. With a
// 16-entry index, unmixed states that agree in atoms 0 to 3 would all start at the same slot.
uint32_t Mix(uint32_t aKey) {
    aKey ^= aKey >> 16;
    aKey *= 0x85ebca6bu;
    aKey ^= aKey >> 13;
    aKey *= 0xc2b2ae35u;
    aKey ^= aKey >> 16;
    return aKey;
}

void CopyAtoms(MoxAICondition& aTo, const MoxAICondition& aFrom) {
    aTo.values = aFrom.values;
    aTo.mask = aFrom.mask;
}
}  // namespace

MoxAIPlanner::MoxAIPlanner() {
    // Actions are handed out by address, so their storage must never move.
    atoms.reserve(MAX_ATOMS);
    // GetAction refuses to go past MAX_ACTIONS, and clearing a vector keeps its capacity, so this
    // one reservation is enough to keep action pointers valid while more actions are added.
    actions.reserve(MAX_ACTIONS);
}

// Searches the list, then registers: the first new name gets 0, the next 1. A full list gives -1
// for new names, while known ones still resolve.
int MoxAIPlanner::GetAtomIndex(std::string_view aName) {
    for (size_t i = 0; i < atoms.size(); ++i) {
        if (atoms[i] == aName) return static_cast<int>(i);
    }
    if (atoms.size() >= static_cast<size_t>(MAX_ATOMS)) return -1;
    atoms.emplace_back(aName);
    return static_cast<int>(atoms.size()) - 1;
}

// Finds the action or appends one with empty conditions, which matches any state until Pre narrows
// it. The result is null when a new name meets a full list.
MoxAIAction* MoxAIPlanner::GetAction(std::string_view aName) {
    if (MoxAIAction* action = FindAction(aName)) return action;
    if (actions.size() >= static_cast<size_t>(MAX_ACTIONS)) return nullptr;
    MoxAIAction& action = actions.emplace_back();
    action.name = aName;
    action.cost = 1;
    return &action;
}

MoxAIAction* MoxAIPlanner::FindAction(std::string_view aName) {
    return const_cast<MoxAIAction*>(std::as_const(*this).FindAction(aName));
}

const MoxAIAction* MoxAIPlanner::FindAction(std::string_view aName) const {
    for (const MoxAIAction& action : actions) {
        if (action.name == aName) return &action;
    }
    return nullptr;
}

MoxAICondition* MoxAIPlanner::GetGoal(std::string_view aName) {
    if (MoxAICondition* goal = FindGoal(aName)) return goal;
    return &goals.emplace_back(std::string(aName));
}

MoxAICondition* MoxAIPlanner::FindGoal(std::string_view aName) {
    return const_cast<MoxAICondition*>(std::as_const(*this).FindGoal(aName));
}

const MoxAICondition* MoxAIPlanner::FindGoal(std::string_view aName) const {
    for (const MoxAICondition& goal : goals) {
        if (goal.name == aName) return &goal;
    }
    return nullptr;
}

MoxAIAction* MoxAIPlanner::GetDefaultAction() {
    if (_defActionIndex < 0 || _defActionIndex >= static_cast<int>(actions.size())) return nullptr;
    return &actions[static_cast<size_t>(_defActionIndex)];
}

MoxAICondition* MoxAIPlanner::GetDefaultGoal() {
    if (_defGoalIndex < 0 || _defGoalIndex >= static_cast<int>(goals.size())) return nullptr;
    return &goals[static_cast<size_t>(_defGoalIndex)];
}

bool MoxAIPlanner::Pre(std::string_view aActionName, std::string_view aAtomName, bool aValue) {
    MoxAIAction* action = GetAction(aActionName);
    return action && action->pre.Set(GetAtomIndex(aAtomName), aValue);
}

bool MoxAIPlanner::Post(std::string_view aActionName, std::string_view aAtomName, bool aValue) {
    MoxAIAction* action = GetAction(aActionName);
    return action && action->post.Set(GetAtomIndex(aAtomName), aValue);
}

bool MoxAIPlanner::SetCost(std::string_view aActionName, int aCost) {
    MoxAIAction* action = GetAction(aActionName);
    if (!action) return false;
    action->cost = aCost;
    return true;
}

void MoxAIPlanner::Clear() {
    atoms.clear();
    actions.clear();
    _warned = 0;
}

// Adds to what the planner already holds. Entries with the same name share one action or goal:
// their conditions add up, and for actions the last one's state and cost stand.
void MoxAIPlanner::LoadScenario(const MoxAIScenario& aScenario) {
    _scenarioName = aScenario.name();
    _warned = 0;

    // Atom indices follow the scenario's order of conditions.
    for (const MoxAIScenarioConditionItem& item : aScenario.conditions.list) {
        if (GetAtomIndex(item.name) < 0 && !(_warned & kWarnAtoms)) {
            _warned |= kWarnAtoms;
            A::Warning(
                Format("Scenario `{0}` has more conditions than the {1} atoms a condition can hold; `{2}` "
                       "and every condition after it are ignored.",
                       _scenarioName, MAX_ATOMS, item.name),
                kSender);
        }
    }

    // The atom of the condition an item names by id; -1 (ignored by Set) when there is none.
    auto atomOf = [&](const MoxAIScenarioItem& aItem, std::string_view aUser) {
        // Matches by id, then turns the name into an atom index, which need not equal the id: in
        // an empty planner, the first condition listed is atom 0 even if its id is 7.
        for (const MoxAIScenarioConditionItem& condition : aScenario.conditions.list) {
            if (condition.id == aItem.id) return GetAtomIndex(condition.name);
        }
        A::Warning(Format("Scenario `{0}`: `{1}` uses condition id {2}, which no condition has; the use is "
                          "ignored.",
                          _scenarioName, aUser, aItem.id),
                   kSender);
        return -1;
    };

    for (const MoxAIScenarioAction& authored : aScenario.actions) {
        MoxAIAction* action = GetAction(authored.name);
        if (!action) {
            if (!(_warned & kWarnActions)) {
                _warned |= kWarnActions;
                A::Warning(
                    Format("Scenario `{0}` has more than {1} actions; `{2}` and every new action after it "
                           "are ignored.",
                           _scenarioName, MAX_ACTIONS, authored.name),
                    kSender);
            }
            continue;
        }
        action->state = authored.state;
        action->cost = authored.cost;
        for (const MoxAIScenarioItem& item : authored.pre) {
            action->pre.Set(atomOf(item, authored.name), item.value);
        }
        for (const MoxAIScenarioItem& item : authored.post) {
            action->post.Set(atomOf(item, authored.name), item.value);
        }
        // The action just filled, which is the last one unless its name was already taken.
        if (authored.isDefault) _defActionIndex = static_cast<int>(action - actions.data());
    }

    for (const MoxAIScenarioGoal& authored : aScenario.goals) {
        MoxAICondition* goal = GetGoal(authored.name);
        for (const MoxAIScenarioItem& item : authored.conditions) {
            goal->Set(atomOf(item, authored.name), item.value);
        }
        if (authored.isDefault) {
            for (size_t i = 0; i < goals.size(); ++i) {
                if (&goals[i] == goal) _defGoalIndex = static_cast<int>(i);
            }
        }
    }
}

void MoxAIPlanner::SetNodeCapacity(int aCapacity) {
    if (aCapacity < 1) {
        A::Warning(Format("A planner needs room for at least one world state, not {0}; it gets room for one.",
                          aCapacity),
                   kSender);
        aCapacity = 1;
    }
    _nodeCapacity = aCapacity;
    // Emptied so that EnsureStorage sees a size mismatch and rebuilds everything, even for an
    // unchanged capacity.
    _nodes.clear();
    _warned &= ~kWarnTruncated;
    EnsureStorage();
}

void MoxAIPlanner::EnsureStorage() {
    const auto capacity = static_cast<size_t>(_nodeCapacity);
    if (_nodes.size() == capacity) return;
    _nodes.assign(capacity, SearchNode{});
    // At most half full, so probes stay short and always reach an empty slot.
    size_t indexSize = 16;
    // Doubling keeps the size a power of two, which the mask in IndexSlotOf relies on. Capacity
    // 100 needs at least 200 entries and gets 256.
    while (indexSize < 2 * capacity) {
        indexSize *= 2;
    }
    _index.assign(indexSize, IndexEntry{});
    _query = 0;
    _open.clear();
    // An added node makes one heap entry and is closed at most once, so neither this list nor
    // _closedOrder outgrows the capacity.
    _open.reserve(capacity);
    _closedOrder.clear();
    _closedOrder.reserve(capacity);
    _steps.clear();
    _steps.reserve(capacity);
}

// Probing goes on from the hashed slot, wrapping at the end, until it meets the same values or an
// entry with another query's stamp, which counts as empty. Only values are compared, so states
// that differ just in their mask are one state here.
size_t MoxAIPlanner::IndexSlotOf(const MoxAICondition::Atoms& aValues) const {
    const size_t mask = _index.size() - 1;
    size_t slot = Mix(static_cast<uint32_t>(aValues.to_ulong())) & mask;
    while (_index[slot].query == _query) {
        if (_nodes[static_cast<size_t>(_index[slot].node)].node.world.values == aValues) return slot;
        slot = (slot + 1) & mask;
    }
    return slot;
}

int MoxAIPlanner::NodeAt(size_t aIndexSlot) const {
    return _index[aIndexSlot].query == _query ? _index[aIndexSlot].node : -1;
}

namespace {
// Orders the open heap so that its top is the smallest sum and, among equal sums, the node added first:
// exactly the node a front-to-back scan of an append-only open list picks, since nodes are numbered in
// the order they are added.
struct ComesLater {
    template <class Entry>
    bool operator()(const Entry& aA, const Entry& aB) const {
        // The standard heap functions keep the greatest entry on top, hence the reversed
        // comparison. Sums 4, 3 and 3 at nodes 0, 1 and 2 put node 1 on top.
        return aA.sum != aB.sum ? aA.sum > aB.sum : aA.node > aB.node;
    }
};
}  // namespace

// The caller must have checked that a node is free and that aIndexSlot belongs to aWorld's values.
// Nodes are reused across queries, so an old parent has to be overwritten or reset: a start node
// that kept one would not end the walk in Reconstruct.
int MoxAIPlanner::AddNode(const MoxAICondition& aWorld, const MoxAICondition* aParent,
                          std::string_view aAction, int aCost, int aHeuristic, size_t aIndexSlot) {
    const int index = _nodeCount++;
    SearchNode& slot = _nodes[static_cast<size_t>(index)];
    slot.list = NodeList::Open;
    MoxAINode& node = slot.node;
    CopyAtoms(node.world, aWorld);
    if (aParent) {
        if (!node.parent) node.parent.emplace();
        CopyAtoms(*node.parent, *aParent);
    } else {
        node.parent.reset();
    }
    node.action = aAction;
    node.cost = aCost;
    node.heuristic = aHeuristic;
    node.sum = SaturatingAdd(aCost, aHeuristic);
    _index[aIndexSlot] = IndexEntry{_query, index};
    _open.push_back(OpenEntry{node.sum, index});
    std::push_heap(_open.begin(), _open.end(), ComesLater{});
    return index;
}

int MoxAIPlanner::PopOpen() {
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), ComesLater{});
        const int index = _open.back().node;
        _open.pop_back();
        // Nodes replaced by a cheaper way to the same state leave their entry behind.
        if (_nodes[static_cast<size_t>(index)].list == NodeList::Open) return index;
    }
    return -1;
}

// Serves when a parent's state has no closed node any more, because a cheaper one replaced it. The
// start is expanded first and has no parent, so unless it was dropped it is what this returns, and
// the walk back ends there.
const MoxAINode* MoxAIPlanner::FirstClosed() const {
    for (int index : _closedOrder) {
        const SearchNode& slot = _nodes[static_cast<size_t>(index)];
        if (slot.list == NodeList::Closed) return &slot.node;
    }
    return nullptr;
}

// Walks from aNode towards a node without a parent, collecting action names from last to first,
// then adds them in reverse. The names are views into the actions until Add copies them.
template <class FindClosed, class First>
bool MoxAIPlanner::Reconstruct(MoxAIPlan& aPlan, const MoxAINode& aNode, FindClosed&& aFindClosed,
                               First&& aFirst, size_t aMaxSteps) {
    aPlan.Reset();
    _steps.clear();
    const MoxAINode* node = &aNode;
    while (node && node->parent) {
        if (_steps.size() >= aMaxSteps) {
            // More steps than there are nodes: the way back runs in a circle, which only costs below zero
            // can cause. Such a plan leads nowhere, so there is none.
            _steps.clear();
            if (!(_warned & kWarnLoop)) {
                _warned |= kWarnLoop;
                A::Warning(
                    Format("The way back to the start runs in a circle in scenario `{0}` (are some action "
                           "costs below zero?); the plan is dropped.",
                           _scenarioName),
                    kSender);
            }
            return false;
        }
        _steps.push_back(node->action);
        const MoxAINode* from = aFindClosed(*node->parent);
        node = from ? from : aFirst();
    }
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        aPlan.Add(*it);
    }
    return true;
}

// Pops the open state with the smallest cost plus heuristic and adds the states its matching
// actions lead to, until one matches the goal or none is left. Example: HasKey and Open are
// specified false, the goal is Open, TakeKey sets HasKey, Unlock needs HasKey and sets Open, both
// at cost 1. The start ranks 0 + 1. Only TakeKey matches it, giving 1 + 1; from there Unlock gives
// 2 + 0, which matches the goal. The plan is TakeKey, Unlock.
bool MoxAIPlanner::MakePlan(MoxAIPlan& aPlan, const MoxAICondition& aCurrent, const MoxAICondition& aGoal) {
    EnsureStorage();
    // A new stamp makes the whole index stale at once, so it has to change before the IndexSlotOf
    // call below.
    if (++_query == 0) {
        // The stamps wrapped around: forget them all once.
        std::fill(_index.begin(), _index.end(), IndexEntry{});
        _query = 1;
    }
    _nodeCount = 0;
    _truncated = false;
    _open.clear();
    _closedOrder.clear();

    int picked = AddNode(aCurrent, nullptr, {}, 0, aCurrent.Heuristic(aGoal), IndexSlotOf(aCurrent.values));
    bool reached = false;
    for (int index = PopOpen(); index >= 0; index = PopOpen()) {
        picked = index;
        SearchNode& expanded = _nodes[static_cast<size_t>(index)];
        if (expanded.node.world.Match(aGoal)) {
            reached = true;
            break;
        }
        expanded.list = NodeList::Closed;
        _closedOrder.push_back(index);
        // Node storage never moves during a query, so these stay valid while nodes are added.
        const MoxAICondition& world = expanded.node.world;
        const int cost = expanded.node.cost;
        for (const MoxAIAction& action : actions) {
            if (!action.pre.Match(world)) continue;
            const int nextCost = SaturatingAdd(cost, action.cost);
            MoxAICondition next = world.Clone();
            next.Act(action.post);
            const size_t indexSlot = IndexSlotOf(next.values);
            const int known = NodeAt(indexSlot);
            // A state already open or closed is only taken again by a cheaper way there.
            if (known >= 0 && nextCost >= _nodes[static_cast<size_t>(known)].node.cost) continue;
            // Checked after the cost test, so only a state worth adding counts as truncation. The
            // loop goes on instead of stopping, because nodes already open may still reach the
            // goal.
            if (_nodeCount == _nodeCapacity) {
                _truncated = true;
                continue;
            }
            // The old node may be open or closed; Dropped makes both PopOpen and FirstClosed pass
            // over it. AddNode then overwrites its index entry, and indexSlot is still right
            // because nothing was inserted since it was found.
            if (known >= 0) _nodes[static_cast<size_t>(known)].list = NodeList::Dropped;
            AddNode(next, &world, action.name, nextCost, next.Heuristic(aGoal), indexSlot);
        }
    }

    // When the goal was not reached, picked is the last state expanded. The plan then leads there
    // and may hold steps although isSuccess is false, a case SelectNewState makes use of.
    const bool built = Reconstruct(
        aPlan, _nodes[static_cast<size_t>(picked)].node,
        [this](const MoxAICondition& aParent) -> const MoxAINode* {
            const int known = NodeAt(IndexSlotOf(aParent.values));
            if (known < 0) return nullptr;
            const SearchNode& slot = _nodes[static_cast<size_t>(known)];
            return slot.list == NodeList::Closed ? &slot.node : nullptr;
        },
        [this] { return FirstClosed(); }, static_cast<size_t>(_nodeCount));
    aPlan.isSuccess = reached && built;

    if (_truncated && !(_warned & kWarnTruncated)) {
        _warned |= kWarnTruncated;
        A::Warning(
            Format("Planning towards `{0}` in scenario `{1}` reached all {2} world states it has room for "
                   "and looked no further, so the plan may be incomplete or missing: give the planner more "
                   "room (SetNodeCapacity) or narrow the scenario.",
                   aGoal.name, _scenarioName, _nodeCapacity),
            kSender);
    }
    // Raised for failed plans too, once isSuccess has its final value.
    EventPlanUpdated.Raise(aPlan);
    return aPlan.isSuccess;
}

// Applies the same test as the search. The pointers lead into the planner's own actions, so they
// must not be used after Clear.
void MoxAIPlanner::GetPossibleTransitions(const MoxAICondition& aCurrent,
                                          std::vector<const MoxAIAction*>& aOut) const {
    aOut.clear();
    for (const MoxAIAction& action : actions) {
        if (action.pre.Match(aCurrent)) aOut.push_back(&action);
    }
}

// Masks are ignored, as in IndexSlotOf, and the first hit wins.
int MoxAIPlanner::FindEqual(std::span<const MoxAINode> aNodes, const MoxAICondition& aCondition) {
    for (size_t i = 0; i < aNodes.size(); ++i) {
        if (aNodes[i].world.Equals(aCondition)) return static_cast<int>(i);
    }
    return -1;
}

// Works on a closed list given by the caller. aNode may lie outside that list, hence the one extra
// step allowed. isSuccess stays false, as Reconstruct resets it and does not set it.
void MoxAIPlanner::ReconstructPlan(MoxAIPlan& aPlan, std::span<const MoxAINode> aClosed,
                                   const MoxAINode& aNode) {
    Reconstruct(
        aPlan, aNode,
        [aClosed](const MoxAICondition& aParent) -> const MoxAINode* {
            const int i = FindEqual(aClosed, aParent);
            return i >= 0 ? &aClosed[static_cast<size_t>(i)] : nullptr;
        },
        [aClosed]() -> const MoxAINode* { return aClosed.empty() ? nullptr : &aClosed.front(); },
        aClosed.size() + 1);
}

}  // namespace moxwork::ai
