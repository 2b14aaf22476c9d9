// Agents: states made from the scenario's templates, the first run, thinking cadence, when a running
// state is replaced, and the fallback to the default state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ai/agent_test_support.h"
#include "tests/framework/ai/log_capture.h"
#include "tests/support/alloc_counter.h"

namespace moxwork::ai::test {
namespace {

using Lines = std::vector<std::string>;
using Agents = AgentTest;

// The yard as the guard sees it at the start: no key, door shut, inside, no danger.
void AtTheStart(ProbeSense& aSense) {
    aSense.Tell("HasKey", false);
    aSense.Tell("DoorOpen", false);
    aSense.Tell("Outside", false);
    aSense.Tell("Danger", false);
}

TEST_F(Agents, MakesOneStateObjectPerDistinctTemplate) {
    LogCapture log;
    Guard guard = Make("AI/Guard");
    ASSERT_NE(guard.agent, nullptr);
    EXPECT_EQ(log.All(), "");
    MoxAIAgent& agent = *guard.agent;

    // Rest shares the Idle template, so six actions make five states, in the actions' order.
    ASSERT_EQ(agent.StateCount(), 5);
    const Lines names = {"Idle", "TakeKey", "OpenDoor", "Leave", "Hide"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[static_cast<size_t>(i)]);
        auto* state = static_cast<ProbeState*>(agent.StateAt(i));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->gameObject()->name(), names[static_cast<size_t>(i)]);
        EXPECT_EQ(state->transform()->parent(), agent.transform());
        EXPECT_EQ(state->owner, agent.gameObject());
        EXPECT_FALSE(state->gameObject()->activeSelf());
        EXPECT_TRUE(agent.ContainsState(names[static_cast<size_t>(i)]));
    }
    EXPECT_FALSE(agent.ContainsState("Rest"));  // states go by template name, not action name
    EXPECT_EQ(agent.transform()->childCount(), 5);
    EXPECT_EQ(agent.StateAt(1)->transform()->localPosition(), platform::Vector3(1, 2, 3));
    EXPECT_EQ(Journal(),
              (Lines{"Create Idle", "Create TakeKey", "Create OpenDoor", "Create Leave", "Create Hide"}));

    // The planner holds the scenario; nothing runs before the first frame.
    EXPECT_EQ(agent.planner.ScenarioName(), "Yard");
    EXPECT_EQ(agent.planner.atoms, (Lines{"HasKey", "DoorOpen", "Outside", "Danger", "Flying"}));
    EXPECT_EQ(agent.State(), nullptr);
    EXPECT_EQ(agent.Goal(), nullptr);
    // The authored interruption rules reached the copies.
    EXPECT_EQ(StateNamed(agent, "OpenDoor")->Interruptions(), Lines{"Danger"});
    EXPECT_FALSE(StateNamed(agent, "Leave")->AllowInterrupting());
    EXPECT_TRUE(StateNamed(agent, "TakeKey")->AllowInterrupting());
}

TEST_F(Agents, TheFirstRunEntersTheDefaultStateTakesTheDefaultGoalAndThinks) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Journal().clear();
    Frame();
    // The start thinks once (the frame's own step may think again, depending on the random start).
    EXPECT_GE(guard.sense->calls, 1);
    ASSERT_NE(guard.agent->Goal(), nullptr);
    EXPECT_EQ(guard.agent->Goal()->name, "Escape");
    // The default state first, then the state the plan starts with.
    EXPECT_EQ(Journal(), (Lines{"Enter Idle", "Exit Idle", "Enter TakeKey"}));
    EXPECT_EQ(guard.agent->currentPlan.Count(), 3);
    EXPECT_TRUE(guard.agent->currentPlan.isSuccess);
    EXPECT_EQ(Active(*guard.agent), Lines{"TakeKey"});
    // The same frame's step already runs it.
    EXPECT_EQ(StateNamed(*guard.agent, "TakeKey")->executes, 1);
}

TEST_F(Agents, StatesRunEveryFrameWithTheFrameTimeAndTimeScale) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    platform::Time::SetTimeScale(0.5f);
    Frame(0.04f);
    ProbeState* takeKey = StateNamed(*guard.agent, "TakeKey");
    EXPECT_EQ(takeKey->executes, 2);
    EXPECT_FLOAT_EQ(takeKey->lastDeltaTime, 0.02f);  // scaled
    EXPECT_FLOAT_EQ(takeKey->lastTimeScale, 0.5f);
}

TEST_F(Agents, ThinksInTheFirstStepWhoseCountdownFallsBelowZero) {
    Guard guard = Make("AI/Guard");
    MoxAIAgent& agent = *guard.agent;
    // Agents start their countdown somewhere in the interval, so that they do not all think together.
    EXPECT_GE(agent.ThinkCountdown(), 0.0f);
    EXPECT_LE(agent.ThinkCountdown(), agent.thinkInterval);
    const float first = agent.ThinkCountdown();
    Guard other = Make("AI/Guard");
    EXPECT_NE(other.agent->ThinkCountdown(), first);

    // Steps of 0.04 s against an interval of 0.1 s: a think every third step.
    std::vector<int> thinks;
    for (int step = 1; step <= 20; ++step) {
        const int before = guard.sense->calls;
        agent.Execute(0.04f, 1.0f);
        if (guard.sense->calls != before) thinks.push_back(step);
    }
    ASSERT_GE(thinks.size(), 6u);
    EXPECT_EQ(thinks[0], static_cast<int>(first / 0.04f) + 1);
    for (size_t i = 1; i < thinks.size(); ++i) {
        EXPECT_EQ(thinks[i] - thinks[i - 1], 3) << "between thinks " << i - 1 << " and " << i;
    }
}

TEST_F(Agents, FramesDriveTheAgentUnlessItIsUpdatedByHand) {
    struct Case {
        bool manual;
        int thinksAfterTenFrames;
    };
    // The first frame's start thinks once; nine more frames of 0.04 s hold three thinks.
    for (const Case& c : {Case{false, 4}, Case{true, 1}}) {
        SCOPED_TRACE(c.manual ? "manual" : "by frames");
        Guard guard = Make("AI/Guard");
        guard.agent->manualUpdate = c.manual;
        AtTheStart(*guard.sense);
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        // With the random start the count may be one higher by frames (a think in the first frame).
        EXPECT_GE(guard.sense->calls, c.thinksAfterTenFrames);
        EXPECT_LE(guard.sense->calls, c.thinksAfterTenFrames + (c.manual ? 0 : 1));
        EXPECT_EQ(StateNamed(*guard.agent, "TakeKey")->executes, c.manual ? 0 : 10);
    }
}

TEST_F(Agents, AnInterruptibleStateIsReplacedOnlyWhenThePlanAsksForAnother) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    Journal().clear();
    guard.agent->Think();  // the same plan: TakeKey keeps running
    EXPECT_EQ(Journal(), Lines{});
    guard.sense->Tell("HasKey", true);
    guard.agent->Think();
    EXPECT_EQ(Journal(), (Lines{"Exit TakeKey", "Enter OpenDoor"}));
    EXPECT_EQ(Active(*guard.agent), Lines{"OpenDoor"});
}

TEST_F(Agents, AStateThatNeitherFinishedNorAllowsInterruptingKeepsRunning) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    guard.sense->Tell("HasKey", true);
    guard.sense->Tell("DoorOpen", true);
    Frame();
    ASSERT_EQ(StateName(*guard.agent), "Leave");
    Journal().clear();
    // Whatever the world turns into, Leave goes on.
    for (const char* atom : {"Danger", "Outside", "Flying"}) {
        guard.sense->Tell(atom, true);
        guard.agent->Think();
    }
    guard.agent->SetGoal("Fly");
    guard.agent->Think();
    EXPECT_EQ(Journal(), Lines{});
    EXPECT_EQ(StateName(*guard.agent), "Leave");

    // Once it finishes, the next think moves on.
    guard.agent->SetGoal("Escape");
    guard.sense->Tell("Outside", false);
    StateNamed(*guard.agent, "Leave")->Finish();
    guard.agent->Think();
    EXPECT_EQ(Journal(), (Lines{"Exit Leave", "Enter Hide"}));
}

TEST_F(Agents, AFinishedStateThatIsChosenAgainIsEnteredAgain) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    ProbeState* takeKey = StateNamed(*guard.agent, "TakeKey");
    takeKey->Finish();
    Journal().clear();
    guard.agent->Think();
    EXPECT_EQ(Journal(), (Lines{"Exit TakeKey", "Enter TakeKey"}));
    EXPECT_FALSE(takeKey->IsFinishedFlag());  // cleared before it entered
    EXPECT_EQ(guard.agent->State(), takeKey);
}

TEST_F(Agents, AnInterruptionAtomEndsAStateThatDidNotFinish) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    guard.sense->Tell("HasKey", true);
    Frame();
    ProbeState* openDoor = StateNamed(*guard.agent, "OpenDoor");
    ASSERT_EQ(guard.agent->State(), openDoor);
    openDoor->SetAllowInterrupting(false);  // only the interruption can end it now
    guard.agent->Think();
    EXPECT_EQ(guard.agent->State(), openDoor);

    Journal().clear();
    guard.sense->Tell("Danger", true);
    EXPECT_FALSE(openDoor->IsFinishedFlag());
    guard.agent->Think();
    EXPECT_EQ(Journal(), (Lines{"Exit OpenDoor", "Enter Hide"}));
}

TEST_F(Agents, InterruptionsNameAtomsThroughThePlanner) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    MoxAIState* state = guard.agent->StateAt(0);
    state->SetInterruptions({"Danger", "Fire"});
    EXPECT_FALSE(state->OverlapInterrupts(*guard.agent, guard.agent->worldState));
    // A name the planner did not know becomes an atom of its own.
    EXPECT_EQ(guard.agent->planner.GetAtomIndex("Fire"), 5);
    guard.agent->worldState.Set(guard.agent->planner, "Fire", true);
    EXPECT_TRUE(state->OverlapInterrupts(*guard.agent, guard.agent->worldState));
    EXPECT_TRUE(state->IsFinished(*guard.agent, guard.agent->worldState));
}

// Which state a think selects: the plan's first action's, or the default action's when there is no
// step to take.
TEST_F(Agents, SelectNewStateFallsBackToTheDefaultState) {
    struct Case {
        const char* what;
        const char* goal;
        std::vector<std::pair<std::string, bool>> facts;
        const char* state;
        bool success;
        int steps;
    };
    const std::vector<Case> cases = {
        {"a plan",
         "Escape",
         {{"HasKey", false}, {"DoorOpen", false}, {"Outside", false}, {"Danger", false}},
         "TakeKey",
         true,
         3},
        {"a goal already met", "Stay", {{"Outside", false}}, "Idle", true, 0},
        {"an unreachable goal, no step",
         "Fly",
         {{"HasKey", false}, {"DoorOpen", true}, {"Outside", true}, {"Danger", false}, {"Flying", false}},
         "Idle",
         false,
         0},
        // A failed plan still starts with the first step towards the last state it looked at.
        {"an unreachable goal, some steps",
         "Fly",
         {{"HasKey", false}, {"DoorOpen", false}, {"Outside", false}, {"Danger", false}, {"Flying", false}},
         "TakeKey",
         false,
         4},
        // An atom the world leaves unspecified agrees with any goal.
        {"a goal on an atom the world does not know", "Fly", {{"Outside", false}}, "Idle", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Guard guard = Make("AI/Guard");
        MoxAIAgent& agent = *guard.agent;
        agent.SetGoal(c.goal);
        agent.worldState.Clear();
        for (const auto& [atom, value] : c.facts) {
            agent.worldState.Set(agent.planner, atom, value);
        }
        EXPECT_EQ(agent.SelectNewState(agent.worldState), c.state);
        EXPECT_EQ(agent.currentPlan.isSuccess, c.success);
        EXPECT_EQ(agent.currentPlan.Count(), c.steps);
    }
}

TEST_F(Agents, AnUnreachableGoalSendsTheAgentBackToTheDefaultState) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    ASSERT_EQ(StateName(*guard.agent), "TakeKey");
    guard.sense->Tell("DoorOpen", true);
    guard.sense->Tell("Outside", true);
    guard.sense->Tell("Flying", false);
    guard.agent->SetGoal("Fly");
    Journal().clear();
    guard.agent->Think();
    EXPECT_EQ(Journal(), (Lines{"Exit TakeKey", "Enter Idle"}));
}

TEST_F(Agents, ANewGoalTakesEffectAtTheNextThink) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    guard.agent->SetGoal("Stay");
    EXPECT_EQ(guard.agent->Goal()->name, "Stay");
    EXPECT_EQ(StateName(*guard.agent), "TakeKey");
    guard.agent->Think();
    EXPECT_EQ(StateName(*guard.agent), "Idle");  // already inside: nothing to do
    guard.agent->SetDefaultGoal();
    guard.agent->Think();
    EXPECT_EQ(StateName(*guard.agent), "TakeKey");
}

TEST_F(Agents, AnUnknownGoalIsReportedAndTheDefaultStateRuns) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    int plans = 0;
    guard.agent->planner.EventPlanUpdated.Subscribe([&](const MoxAIPlan&) { ++plans; });
    LogCapture log;
    guard.agent->SetGoal("Nowhere");
    EXPECT_TRUE(log.Has("Can't find goal `Nowhere` for `Guard` AI Agent.", platform::LogLevel::Assert))
        << log.All();
    EXPECT_EQ(guard.agent->Goal(), nullptr);
    EXPECT_EQ(guard.agent->planner.FindGoal("Nowhere"), nullptr);  // not made up on the way
    // With no goal there is nothing to plan towards: the default state takes over.
    Journal().clear();
    guard.agent->Think();
    EXPECT_EQ(Journal(), (Lines{"Exit TakeKey", "Enter Idle"}));
    EXPECT_EQ(plans, 0);
}

TEST_F(Agents, AStateNameWithoutAStateLeavesTheAgentStatelessUntilItsNextThink) {
    LogCapture log;
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    Journal().clear();
    const int thinks = guard.sense->calls;
    guard.agent->SetState("Nowhere", false);
    EXPECT_TRUE(log.Has("Can't find state `Nowhere` for `Guard` AI Agent.", platform::LogLevel::Warning))
        << log.All();
    EXPECT_EQ(guard.agent->State(), nullptr);
    EXPECT_EQ(Active(*guard.agent), Lines{});
    guard.agent->Execute(0.0f, 1.0f);  // runs nothing, and is not due to think
    guard.agent->Think();
    EXPECT_EQ(Journal(), (Lines{"Exit TakeKey", "Enter Idle"}));
    EXPECT_EQ(guard.sense->calls, thinks + 1);
}

TEST_F(Agents, SetStateForcedEntersTheRunningStateAgain) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    Frame();
    Journal().clear();
    guard.agent->SetState("TakeKey", false);
    EXPECT_EQ(Journal(), Lines{});
    guard.agent->SetState("TakeKey", true);
    EXPECT_EQ(Journal(), (Lines{"Exit TakeKey", "Enter TakeKey"}));
    guard.agent->SetDefaultState();
    EXPECT_EQ(StateName(*guard.agent), "Idle");
}

TEST_F(Agents, ThinkingAndSwitchingAllocateNothing) {
    Guard guard = Make("AI/Guard");
    AtTheStart(*guard.sense);
    ProbeState::recording = false;
    auto cycle = [&] {
        guard.sense->facts[0].second = false;  // HasKey
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
        guard.sense->facts[0].second = true;
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
    };
    cycle();  // warm-up
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 4; ++i) {
        cycle();
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(StateNamed(*guard.agent, "OpenDoor")->executes, 0);
}

}  // namespace
}  // namespace moxwork::ai::test
