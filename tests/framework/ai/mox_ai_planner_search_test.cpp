// MakePlan: the ranking, ties, the open and closed list rules, failure, bounds and allocation.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "framework/ai/mox_ai_planner.h"
#include "tests/framework/ai/log_capture.h"
#include "tests/framework/ai/plan_text.h"
#include "tests/framework/ai/reference_planner.h"
#include "tests/support/alloc_counter.h"

namespace moxwork::ai {
namespace {

using Steps = std::vector<std::string>;

using test::StepsOf;

// A planner with atoms and actions set up by name, and conditions written as {{"A", true}, ...}.
class MoxAIPlannerSearch : public ::testing::Test {
protected:
    struct Atom {
        const char* name;
        bool value;
    };

    void Action(const char* aName, std::initializer_list<Atom> aPre, std::initializer_list<Atom> aPost,
                int aCost) {
        ASSERT_TRUE(planner.SetCost(aName, aCost));
        for (const Atom& a : aPre) {
            ASSERT_TRUE(planner.Pre(aName, a.name, a.value));
        }
        for (const Atom& a : aPost) {
            ASSERT_TRUE(planner.Post(aName, a.name, a.value));
        }
    }

    MoxAICondition State(std::initializer_list<Atom> aAtoms) {
        MoxAICondition c;
        for (const Atom& a : aAtoms) {
            c.Set(planner, a.name, a.value);
        }
        return c;
    }

    Steps Plan(const MoxAICondition& aCurrent, const MoxAICondition& aGoal) {
        planner.MakePlan(plan, aCurrent, aGoal);
        return StepsOf(plan);
    }

    // X: A false -> A true; Y: A true -> B true; both cost 1.
    void AddXY() {
        Action("X", {{"A", false}}, {{"A", true}}, 1);
        Action("Y", {{"A", true}}, {{"B", true}}, 1);
    }

    MoxAIPlanner planner;
    MoxAIPlan plan;
};

TEST_F(MoxAIPlannerSearch, TwoStepsInOrder) {
    AddXY();
    EXPECT_EQ(Plan(State({{"A", false}, {"B", false}}), State({{"B", true}})), (Steps{"X", "Y"}));
    EXPECT_TRUE(plan.isSuccess);
}

TEST_F(MoxAIPlannerSearch, ACostlyShortcutIsNotPreferredNorFoundAgainTheLongWay) {
    AddXY();
    Action("Z", {}, {{"B", true}}, 5);
    EXPECT_EQ(Plan(State({{"A", false}, {"B", false}}), State({{"B", true}})), (Steps{"X", "Y"}));
    EXPECT_TRUE(plan.isSuccess);
    // The start, after X, after Z, after X then Y. X then Z reaches the same state as X then Y at
    // cost 6 against 2, so it never becomes a node of its own.
    EXPECT_EQ(planner.LastNodeCount(), 4);
}

TEST_F(MoxAIPlannerSearch, EqualSumsGoToTheNodeAddedFirst) {
    // Both ways to G end with sum 3. "Direct" is added when the start is expanded; "Late" only after
    // "Prepare", although it comes first in the action list.
    Action("Late", {{"M", true}}, {{"G", true}}, 3);
    Action("Direct", {{"M", false}}, {{"G", true}}, 3);
    Action("Prepare", {{"M", false}}, {{"M", true}}, 0);
    EXPECT_EQ(Plan(State({{"M", false}, {"G", false}}), State({{"G", true}})), (Steps{"Direct"}));
    EXPECT_TRUE(plan.isSuccess);
}

TEST_F(MoxAIPlannerSearch, SmallerSumWinsOverEarlierNode) {
    Action("Late", {{"M", true}}, {{"G", true}}, 2);
    Action("Direct", {{"M", false}}, {{"G", true}}, 3);
    Action("Prepare", {{"M", false}}, {{"M", true}}, 0);
    EXPECT_EQ(Plan(State({{"M", false}, {"G", false}}), State({{"G", true}})), (Steps{"Prepare", "Late"}));
}

TEST_F(MoxAIPlannerSearch, ACheaperWayToAKnownStateReplacesIt) {
    // "Far" reaches P at cost 4 and, three goal atoms nearer, is expanded before "Near". "Near" then
    // "Step" reach the same P at cost 2: the closed P gives way to the cheaper one, and so does the open
    // goal state found from it, so the plan goes the cheap way.
    Action("Far", {{"P", false}, {"Q", false}}, {{"P", true}, {"E1", true}, {"E2", true}, {"E3", true}}, 4);
    Action("Near", {{"P", false}, {"Q", false}}, {{"Q", true}}, 1);
    Action("Step", {{"Q", true}}, {{"Q", false}, {"P", true}, {"E1", true}, {"E2", true}, {"E3", true}}, 1);
    Action("Finish", {{"P", true}, {"Q", false}}, {{"G", true}}, 3);
    const MoxAICondition start =
        State({{"P", false}, {"Q", false}, {"E1", false}, {"E2", false}, {"E3", false}, {"G", false}});
    const MoxAICondition goal = State({{"G", true}, {"E1", true}, {"E2", true}, {"E3", true}});
    EXPECT_EQ(Plan(start, goal), (Steps{"Near", "Step", "Finish"}));
    EXPECT_TRUE(plan.isSuccess);
    // The start, P by Far, Q, the goal state from P, P again by Step, the goal state again.
    EXPECT_EQ(planner.LastNodeCount(), 6);
    EXPECT_EQ(test::ReferencePlan(planner.actions, start, goal).actions, StepsOf(plan));
}

TEST_F(MoxAIPlannerSearch, UnspecifiedAtomsSatisfyPreconditions) {
    Action("Y", {{"A", true}}, {{"B", true}}, 1);
    struct Case {
        const char* label;
        std::vector<Atom> world;
        bool success;
        Steps steps;
    };
    for (const Case& c : {
             Case{"A unspecified", {{"B", false}}, true, {"Y"}},
             Case{"A true", {{"A", true}, {"B", false}}, true, {"Y"}},
             Case{"A false", {{"A", false}, {"B", false}}, false, {}},
         }) {
        SCOPED_TRACE(c.label);
        MoxAICondition world;
        for (const Atom& a : c.world) {
            world.Set(planner, a.name, a.value);
        }
        EXPECT_EQ(Plan(world, State({{"B", true}})), c.steps);
        EXPECT_EQ(plan.isSuccess, c.success);
    }
}

TEST_F(MoxAIPlannerSearch, AGoalAlreadyMetGivesAnEmptySuccessfulPlan) {
    AddXY();
    plan.Add("stale");
    EXPECT_EQ(Plan(State({{"A", true}, {"B", true}}), State({{"B", true}})), Steps{});
    EXPECT_TRUE(plan.isSuccess);
    // A goal that specifies nothing is met by anything and counts nothing wrong.
    const MoxAICondition empty;
    EXPECT_EQ(State({{"A", false}}).Heuristic(empty), 0);
    EXPECT_EQ(Plan(State({{"A", false}, {"B", false}}), empty), Steps{});
    EXPECT_TRUE(plan.isSuccess);
}

TEST_F(MoxAIPlannerSearch, AnUnreachableGoalFailsWithTheWayToTheLastStateLookedAt) {
    Action("X", {{"A", false}}, {{"A", true}}, 1);
    planner.GetAtomIndex("B");  // nothing sets B
    EXPECT_EQ(Plan(State({{"A", false}, {"B", false}}), State({{"B", true}})), (Steps{"X"}));
    EXPECT_FALSE(plan.isSuccess);
    // Nothing applies at all: no steps.
    EXPECT_EQ(Plan(State({{"A", true}, {"B", false}}), State({{"B", true}})), Steps{});
    EXPECT_FALSE(plan.isSuccess);
}

TEST_F(MoxAIPlannerSearch, EveryQueryRaisesPlanUpdatedWithItsPlan) {
    AddXY();
    std::vector<std::pair<bool, Steps>> seen;
    planner.EventPlanUpdated.Subscribe([&](const MoxAIPlan& aPlan) {
        EXPECT_EQ(&aPlan, &plan);
        seen.emplace_back(aPlan.isSuccess, StepsOf(aPlan));
    });
    Plan(State({{"A", false}, {"B", false}}), State({{"B", true}}));
    Plan(State({{"A", true}, {"B", false}}), State({{"A", false}}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<bool, Steps>{true, {"X", "Y"}}));
    EXPECT_EQ(seen[1], (std::pair<bool, Steps>{false, {"Y"}}));
}

TEST_F(MoxAIPlannerSearch, CostsNearTheIntegerLimitDoNotWrapAround) {
    Action("X", {{"A", false}}, {{"A", true}}, INT_MAX);
    Action("Y", {{"A", true}}, {{"B", true}}, INT_MAX);
    EXPECT_EQ(Plan(State({{"A", false}, {"B", false}}), State({{"B", true}})), (Steps{"X", "Y"}));
    EXPECT_TRUE(plan.isSuccess);
}

// 31 independent switches and a goal on a 32nd atom that nothing sets: 2^31 reachable states.
class MoxAIPlannerHugeSpace : public MoxAIPlannerSearch {
protected:
    void SetUp() override {
        for (int i = 0; i < MAX_ATOMS - 1; ++i) {
            const std::string atom = "S" + std::to_string(i);
            ASSERT_TRUE(planner.Post("Switch" + std::to_string(i), atom, true));
            start.Set(planner, atom, false);
        }
        start.Set(planner, "Unreachable", false);
        goal.name = "Impossible";
        goal.Set(planner, "Unreachable", true);
    }
    MoxAICondition start;
    MoxAICondition goal;
};

TEST_F(MoxAIPlannerHugeSpace, AnUnreachableGoalFailsWithinTheNodeCapacity) {
    test::LogCapture log;
    EXPECT_FALSE(planner.MakePlan(plan, start, goal));
    EXPECT_FALSE(plan.isSuccess);
    EXPECT_EQ(planner.LastNodeCount(), MoxAIPlanner::DEFAULT_NODE_CAPACITY);
    EXPECT_TRUE(planner.LastSearchTruncated());
    EXPECT_GE(plan.Count(), 1);  // the way to the last state it looked at
    EXPECT_TRUE(log.Has("Planning towards `Impossible`", platform::LogLevel::Warning));
    // Reported once, not on every query.
    planner.MakePlan(plan, start, goal);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(MoxAIPlannerHugeSpace, TheCapacityCanBeSetAndAReachableGoalStillSucceeds) {
    test::LogCapture log;
    planner.SetNodeCapacity(64);
    EXPECT_FALSE(planner.MakePlan(plan, start, goal));
    EXPECT_EQ(planner.LastNodeCount(), 64);

    MoxAICondition reachable;
    reachable.Set(planner, "S7", true);
    reachable.Set(planner, "S20", true);
    // The room runs out on the way, but the goal is among the states already found: once out of room the
    // search drops new states and keeps going through the ones it has.
    EXPECT_TRUE(planner.MakePlan(plan, start, reachable));
    EXPECT_EQ(StepsOf(plan), (Steps{"Switch7", "Switch20"}));
    EXPECT_TRUE(planner.LastSearchTruncated());

    planner.SetNodeCapacity(0);  // refused: room for one
    EXPECT_EQ(planner.NodeCapacity(), 1);
    EXPECT_TRUE(log.Has("at least one world state", platform::LogLevel::Warning));
}

TEST_F(MoxAIPlannerSearch, CostsBelowZeroCannotMakeTheSearchRunForever) {
    test::LogCapture log;
    // Each round trip On, Off makes the same state cheaper again.
    Action("On", {{"A", false}}, {{"A", true}}, -1);
    Action("Off", {{"A", true}}, {{"A", false}}, -1);
    planner.GetAtomIndex("B");
    planner.SetNodeCapacity(200);
    EXPECT_FALSE(planner.MakePlan(plan, State({{"A", false}, {"B", false}}), State({{"B", true}})));
    EXPECT_LE(planner.LastNodeCount(), 200);
    EXPECT_LE(plan.Count(), 200);

    // A goal it can reach: whatever the plan, the query ends.
    planner.MakePlan(plan, State({{"A", false}, {"B", false}}), State({{"A", true}}));
    EXPECT_LE(plan.Count(), 200);
}

TEST_F(MoxAIPlannerSearch, AWarmPlannerPlansWithoutAllocating) {
    // Long names, so that copying them into the plan would allocate if the plan did not keep its storage.
    const std::string prefix = "AnActionWithAVeryLongDescriptiveName";
    MoxAICondition start;
    MoxAICondition goal;
    for (int i = 0; i < MAX_ACTIONS; ++i) {
        const std::string atom = "Atom" + std::to_string(i);
        const std::string action = prefix + std::to_string(i);
        if (i > 0) planner.Pre(action, "Atom" + std::to_string(i - 1), true);
        planner.Post(action, atom, true);
        planner.SetCost(action, 1 + i % 3);
        start.Set(planner, atom, false);
    }
    goal.Set(planner, "Atom31", true);
    MoxAICondition unreachable;
    unreachable.Set(planner, "Atom0", false);
    unreachable.Set(planner, "Atom31", true);
    int raised = 0;
    planner.EventPlanUpdated.Subscribe([&](const MoxAIPlan&) { ++raised; });

    test::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        planner.MakePlan(plan, start, goal);
        planner.MakePlan(plan, start, unreachable);
    }
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(planner.MakePlan(plan, start, goal));
        EXPECT_FALSE(planner.MakePlan(plan, start, unreachable));
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(raised, 44);
    planner.MakePlan(plan, start, goal);
    EXPECT_EQ(plan.Count(), 32);
    EXPECT_EQ(plan[31], prefix + "31");
}

// Random small scenarios, each planned by the planner and by the plain list search it must agree with.
TEST(MoxAIPlannerReference, AgreesWithThePlainListSearch) {
    std::mt19937 random(20240611u);
    auto below = [&](int aBound) { return static_cast<int>(random() % static_cast<uint32_t>(aBound)); };
    auto randomCondition = [&](int aAtoms, int aDensity) {
        MoxAICondition c;
        for (int i = 0; i < aAtoms; ++i) {
            if (below(100) < aDensity) c.Set(i, below(2) == 1);
        }
        return c;
    };
    int successes = 0;
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        MoxAIPlanner planner;
        const int atomCount = 2 + below(5);
        const int actionCount = 1 + below(8);
        for (int a = 0; a < actionCount; ++a) {
            MoxAIAction* action = planner.GetAction("a" + std::to_string(a));
            action->cost = below(4);
            action->pre = randomCondition(atomCount, 35);
            action->post = randomCondition(atomCount, 45);
        }
        const MoxAICondition current = randomCondition(atomCount, 85);
        const MoxAICondition goal = randomCondition(atomCount, 40);

        MoxAIPlan plan;
        planner.MakePlan(plan, current, goal);
        const test::ReferenceResult expected = test::ReferencePlan(planner.actions, current, goal);
        ASSERT_EQ(plan.isSuccess, expected.isSuccess) << "round " << round;
        ASSERT_EQ(StepsOf(plan), expected.actions) << "round " << round;
        (expected.isSuccess ? successes : failures)++;
    }
    // Both outcomes were exercised plenty.
    EXPECT_GT(successes, 500);
    EXPECT_GT(failures, 300);
}

}  // namespace
}  // namespace moxwork::ai
