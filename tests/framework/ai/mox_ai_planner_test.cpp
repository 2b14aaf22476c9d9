// The planner's bookkeeping: atoms, actions, goals, defaults and the helpers of the search.
#include "framework/ai/mox_ai_planner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ai/log_capture.h"
#include "tests/framework/ai/plan_text.h"

namespace moxwork::ai {
namespace {

// Gives each index its own name, so the tests can fill the planner's lists without running into an
// existing entry. The same name may serve as an atom and as an action, since the two are looked up
// separately.
std::string Name(int aIndex) {
    return "n" + std::to_string(aIndex);
}

TEST(MoxAIPlanner, AtomsAreRegisteredOnceUpToTheLimit) {
    MoxAIPlanner planner;
    EXPECT_EQ(planner.GetAtomIndex("A"), 0);
    EXPECT_EQ(planner.GetAtomIndex("B"), 1);
    EXPECT_EQ(planner.GetAtomIndex("A"), 0);
    EXPECT_EQ(planner.GetAtomIndex("a"), 2);  // names are exact
    // "A", "B" and "a" hold indices 0 to 2, so the loop starts at 3 and each new name must get the
    // next number, up to MAX_ATOMS - 1.
    for (int i = 3; i < MAX_ATOMS; ++i) {
        ASSERT_EQ(planner.GetAtomIndex(Name(i)), i);
    }
    // A name refused for lack of room gives -1 and, as the size check below shows, leaves the list
    // as it was.
    EXPECT_EQ(planner.GetAtomIndex("thirty-third"), -1);
    EXPECT_EQ(planner.GetAtomIndex("B"), 1);  // known names still resolve when full
    EXPECT_EQ(planner.atoms.size(), static_cast<size_t>(MAX_ATOMS));
}

TEST(MoxAIPlanner, ActionsAreCreatedByNameWithCostOneUpToTheLimit) {
    MoxAIPlanner planner;
    EXPECT_EQ(planner.FindAction("Walk"), nullptr);  // finding never creates
    EXPECT_TRUE(planner.actions.empty());
    MoxAIAction* walk = planner.GetAction("Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->name, "Walk");
    EXPECT_EQ(walk->cost, 1);
    EXPECT_TRUE(walk->pre.mask.none());
    EXPECT_TRUE(walk->post.mask.none());
    // Pointers are compared here, so a second request must give back the very same object and not
    // an equal copy.
    EXPECT_EQ(planner.GetAction("Walk"), walk);
    EXPECT_EQ(planner.FindAction("Walk"), walk);
    // "Walk" already takes one place, so counting from 1 fills the list to exactly MAX_ACTIONS.
    for (int i = 1; i < MAX_ACTIONS; ++i) {
        ASSERT_NE(planner.GetAction(Name(i)), nullptr);
    }
    EXPECT_EQ(planner.GetAction("thirty-third"), nullptr);
    EXPECT_EQ(planner.actions.size(), static_cast<size_t>(MAX_ACTIONS));
    // Earlier actions did not move while the list filled up.
    EXPECT_EQ(planner.FindAction("Walk"), walk);
}

TEST(MoxAIPlanner, GoalsAreCreatedByNameWithoutLimitAndStayPut) {
    MoxAIPlanner planner;
    EXPECT_EQ(planner.FindGoal("Rest"), nullptr);
    MoxAICondition* rest = planner.GetGoal("Rest");
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->name, "Rest");
    // The pointer to "Rest" is taken before a hundred further goals are added and compared
    // afterwards, so storage that moved its elements while growing would fail here.
    for (int i = 0; i < 100; ++i) {
        planner.GetGoal(Name(i));
    }
    EXPECT_EQ(planner.goals.size(), 101u);
    EXPECT_EQ(planner.GetGoal("Rest"), rest);
    EXPECT_EQ(planner.FindGoal("Rest"), rest);
}

TEST(MoxAIPlanner, NoDefaultsUntilAScenarioNamesThem) {
    MoxAIPlanner planner;
    // One action and one goal exist, so the null results below come from no default having been
    // named and not from empty lists.
    planner.GetAction("Walk");
    planner.GetGoal("Rest");
    EXPECT_EQ(planner.GetDefaultAction(), nullptr);
    EXPECT_EQ(planner.GetDefaultGoal(), nullptr);
}

TEST(MoxAIPlanner, PrePostAndCostCreateWhatTheyNeed) {
    MoxAIPlanner planner;
    // The order of these calls fixes the atom indices used below: Pre creates "Open" and registers
    // "Locked" as atom 0, then Post finds the action and registers "DoorOpen" as atom 1.
    EXPECT_TRUE(planner.Pre("Open", "Locked", false));
    EXPECT_TRUE(planner.Post("Open", "DoorOpen", true));
    EXPECT_TRUE(planner.SetCost("Open", 4));
    const MoxAIAction* open = planner.FindAction("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->cost, 4);
    // The mask tells an atom required to be false from one that is not mentioned; a false value
    // alone would not show the difference.
    EXPECT_TRUE(open->pre.GetMask(0));
    EXPECT_FALSE(open->pre.GetValue(0));
    EXPECT_FALSE(open->pre.GetMask(1));
    EXPECT_TRUE(open->post.GetMask(1));
    EXPECT_TRUE(open->post.GetValue(1));
}

TEST(MoxAIPlanner, PrePostAndCostFailWhenActionOrAtomCannotBeHad) {
    MoxAIPlanner planner;
    for (int i = 0; i < MAX_ACTIONS; ++i) {
        planner.GetAction(Name(i));
    }
    for (int i = 0; i < MAX_ATOMS; ++i) {
        planner.GetAtomIndex(Name(i));
    }
    // "n0" is a known atom, so only the action, which no longer fits in the full list, can make
    // these calls fail.
    EXPECT_FALSE(planner.Pre("new action", "n0", true));
    EXPECT_FALSE(planner.Post("new action", "n0", true));
    EXPECT_FALSE(planner.SetCost("new action", 3));
    // Here the action exists and the atom is the one that cannot be registered.
    EXPECT_FALSE(planner.Pre("n0", "new atom", true));
    EXPECT_FALSE(planner.Post("n0", "new atom", true));
    // A failed Pre or Post must not leave half a change behind on an action that does exist.
    EXPECT_TRUE(planner.actions[0].pre.mask.none());
    EXPECT_TRUE(planner.actions[0].post.mask.none());
    // Full lists only refuse new names: "n0" and "n5" are both known, so the call still works.
    EXPECT_TRUE(planner.Post("n0", "n5", true));
}

TEST(MoxAIPlanner, ClearKeepsTheGoals) {
    MoxAIPlanner planner;
    planner.Post("Eat", "Fed", true);
    // "Fed" is the name of an atom and of a goal at once. Clear drops the atom, while the goal
    // must stay at the same address so that pointers to it remain good.
    MoxAICondition* goal = planner.GetGoal("Fed");
    planner.Clear();
    EXPECT_TRUE(planner.atoms.empty());
    EXPECT_TRUE(planner.actions.empty());
    EXPECT_EQ(planner.FindGoal("Fed"), goal);
    // Numbering starts again at 0 after Clear. Index 0 meant "Fed" before and means "Other" now,
    // so an atom index must not be carried across a Clear.
    EXPECT_EQ(planner.GetAtomIndex("Other"), 0);
}

TEST(MoxAIPlanner, PossibleTransitionsAreTheMatchingActionsInListOrder) {
    MoxAIPlanner planner;
    planner.Pre("NeedsA", "A", true);
    planner.Post("Free", "B", true);  // no precondition
    planner.Pre("NeedsNotA", "A", false);
    planner.Pre("NeedsAB", "A", true);
    planner.Pre("NeedsAB", "B", true);

    // Turns the transitions into names, keeping the order in which the planner put them out.
    auto names = [&](const MoxAICondition& aWorld) {
        std::vector<const MoxAIAction*> out;
        planner.GetPossibleTransitions(aWorld, out);
        std::vector<std::string> result;
        for (const MoxAIAction* a : out) {
            result.push_back(a->name);
        }
        return result;
    };
    MoxAICondition world;
    // B is still unspecified in this world, and an unspecified atom does not fail a precondition,
    // so "NeedsAB" is among the matches.
    world.Set(planner, "A", true);
    EXPECT_EQ(names(world), (std::vector<std::string>{"NeedsA", "Free", "NeedsAB"}));
    // B is now known to be false, which contradicts "NeedsAB" and takes it off the list.
    world.Set(planner, "B", false);
    EXPECT_EQ(names(world), (std::vector<std::string>{"NeedsA", "Free"}));
    // Nothing specified: every precondition is satisfied.
    EXPECT_EQ(names(MoxAICondition{}), (std::vector<std::string>{"NeedsA", "Free", "NeedsNotA", "NeedsAB"}));
}

// Builds a search node from compact text. A node without a parent stands for the start of a
// search, which is where the way back ends.
MoxAINode Node(std::string_view aWorld, std::optional<std::string_view> aParent, std::string_view aAction) {
    MoxAINode node;
    node.world = test::ConditionOf(aWorld);
    if (aParent) node.parent = test::ConditionOf(*aParent);
    node.action = aAction;
    return node;
}

TEST(MoxAIPlanner, FindEqualGoesByValuesAndTakesTheFirst) {
    // The second and third nodes hold the same world, so the expected index 1 shows that the
    // earlier one wins.
    std::vector<MoxAINode> nodes = {Node("00", {}, ""), Node("10", "00", "x"), Node("10", "00", "again")};
    MoxAICondition probe;
    probe.Set(0, true);  // atom 1 unspecified but false, like the nodes' value
    EXPECT_EQ(MoxAIPlanner::FindEqual(nodes, probe), 1);
    probe.Set(1, true);
    EXPECT_EQ(MoxAIPlanner::FindEqual(nodes, probe), -1);
    EXPECT_EQ(MoxAIPlanner::FindEqual({}, probe), -1);
}

TEST(MoxAIPlanner, ReconstructWalksBackThroughClosedParents) {
    MoxAIPlanner planner;
    const std::vector<MoxAINode> closed = {Node("000", {}, ""), Node("100", "000", "x"),
                                           Node("110", "100", "y")};
    MoxAIPlan plan;
    plan.Add("stale");
    // The last node need not be in the closed list. Its step is z, its parent 110 gives y, that
    // node's parent 100 gives x, and 000 has no parent, so the walk ends there.
    planner.ReconstructPlan(plan, closed, Node("111", "110", "z"));
    EXPECT_EQ(test::StepsOf(plan), (std::vector<std::string>{"x", "y", "z"}));

    // A parent missing from the closed list continues from the first closed node, the start.
    planner.ReconstructPlan(plan, closed, Node("011", "010", "w"));
    EXPECT_EQ(test::StepsOf(plan), (std::vector<std::string>{"w"}));

    // The start itself gives the empty plan.
    planner.ReconstructPlan(plan, closed, closed[0]);
    EXPECT_EQ(plan.Count(), 0);
}

TEST(MoxAIPlanner, ReconstructStopsOnAWayBackThatRunsInACircle) {
    test::LogCapture log;
    MoxAIPlanner planner;
    // Each node's parent is the other: following them never reaches the start.
    const std::vector<MoxAINode> closed = {Node("10", "01", "a"), Node("01", "10", "b")};
    MoxAIPlan plan;
    planner.ReconstructPlan(plan, closed, closed[0]);
    // Steps gathered before the circle is noticed must not remain in the plan.
    EXPECT_EQ(plan.Count(), 0);
    EXPECT_FALSE(plan.isSuccess);
    EXPECT_TRUE(log.Has("runs in a circle", platform::LogLevel::Warning));
}

}  // namespace
}  // namespace moxwork::ai
