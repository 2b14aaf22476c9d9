// Filling a planner from an authored scenario.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ai/mox_ai_planner.h"
#include "framework/ai/mox_ai_scenario.h"
#include "platform/assets/prefab.h"
#include "tests/framework/ai/agent_test_support.h"
#include "tests/framework/ai/log_capture.h"
#include "tests/framework/ai/plan_text.h"

namespace moxwork::ai {
namespace {

// The guard of the yard: fetch the key, open the door, leave.
constexpr const char* kGuard = R"({
  "type": "MoxAIScenario",
  "conditions": { "list": [ { "id": 2, "name": "DoorOpen" }, { "id": 0, "name": "HasKey" },
                            { "id": 1, "name": "Outside" } ] },
  "actions": [
    { "name": "Idle", "isDefault": true, "state": "AI/States/Idle", "cost": 0 },
    { "name": "TakeKey", "state": "AI/States/TakeKey", "cost": 2,
      "pre": [ { "id": 0, "value": false } ], "post": [ { "id": 0, "value": true } ] },
    { "name": "OpenDoor", "state": "AI/States/OpenDoor", "cost": 1,
      "pre": [ { "id": 0, "value": true }, { "id": 2, "value": false } ], "post": [ { "id": 2, "value": true } ] },
    { "name": "Leave", "state": "AI/States/Leave", "cost": 1,
      "pre": [ { "id": 2, "value": true } ], "post": [ { "id": 1, "value": true } ] }
  ],
  "goals": [
    { "name": "Stay", "conditions": [ { "id": 1, "value": false } ] },
    { "name": "Escape", "isDefault": true, "conditions": [ { "id": 1, "value": true } ] }
  ]
})";

// Parses a fresh scenario from the text above and hands its ownership to the caller. The reader
// returns the base DataAsset, so the type is checked before the pointer is released and wrapped
// again as a MoxAIScenario. The last part of the path "AI/Guard" becomes the scenario's name.
std::unique_ptr<MoxAIScenario> Guard() {
    std::unique_ptr<platform::DataAsset> asset = platform::Resources::ReadAssetText("AI/Guard", kGuard);
    EXPECT_NE(dynamic_cast<MoxAIScenario*>(asset.get()), nullptr);
    return std::unique_ptr<MoxAIScenario>(static_cast<MoxAIScenario*>(asset.release()));
}

// Action states name prefabs, so the asset root is set.
using MoxAIPlannerLoad = test::AssetRootTest;

TEST_F(MoxAIPlannerLoad, AtomsFollowTheScenariosOrderOfConditions) {
    MoxAIPlanner planner;
    planner.LoadScenario(*Guard());
    EXPECT_EQ(planner.ScenarioName(), "Guard");
    // The place in the list decides the atom, not the id: DoorOpen has id 2 but is listed first,
    // so it becomes atom 0.
    EXPECT_EQ(planner.atoms, (std::vector<std::string>{"DoorOpen", "HasKey", "Outside"}));
}

TEST_F(MoxAIPlannerLoad, ActionsGetTheirStateCostAndConditionsThroughIds) {
    MoxAIPlanner planner;
    planner.LoadScenario(*Guard());
    ASSERT_EQ(planner.actions.size(), 4u);
    const MoxAIAction& open = planner.actions[2];
    EXPECT_EQ(open.name, "OpenDoor");
    ASSERT_NE(open.state.prefab(), nullptr);
    EXPECT_EQ(open.state.prefab()->path(), "AI/States/OpenDoor");
    EXPECT_EQ(open.state.name(), "OpenDoor");
    EXPECT_EQ(open.cost, 1);
    // id 0 is HasKey (atom 1), id 2 is DoorOpen (atom 0).
    EXPECT_TRUE(open.pre.GetMask(1));
    EXPECT_TRUE(open.pre.GetValue(1));
    EXPECT_TRUE(open.pre.GetMask(0));
    EXPECT_FALSE(open.pre.GetValue(0));
    // Exactly the two authored preconditions are specified; every other atom stays open.
    EXPECT_EQ(open.pre.mask.count(), 2u);
    EXPECT_TRUE(open.post.GetValue(0));
    EXPECT_EQ(open.post.mask.count(), 1u);
    EXPECT_EQ(planner.actions[0].cost, 0);  // authored costs default to 0, not to 1
}

TEST_F(MoxAIPlannerLoad, DefaultsAndGoals) {
    MoxAIPlanner planner;
    planner.LoadScenario(*Guard());
    ASSERT_NE(planner.GetDefaultAction(), nullptr);
    EXPECT_EQ(planner.GetDefaultAction()->name, "Idle");
    ASSERT_NE(planner.GetDefaultGoal(), nullptr);
    EXPECT_EQ(planner.GetDefaultGoal()->name, "Escape");
    const MoxAICondition* stay = planner.FindGoal("Stay");
    ASSERT_NE(stay, nullptr);
    // The goal names condition id 1, Outside, which is listed third and so is atom 2. It is
    // specified as false, so the mask has to be checked along with the value.
    EXPECT_TRUE(stay->GetMask(2));
    EXPECT_FALSE(stay->GetValue(2));
}

TEST_F(MoxAIPlannerLoad, ALoadedScenarioPlans) {
    MoxAIPlanner planner;
    planner.LoadScenario(*Guard());
    MoxAICondition world;
    world.BeginUpdate(planner);
    // These names were registered by loading, so they reach the same atoms as the actions and
    // goals do, whatever order they are set in here.
    world.Set("HasKey", false);
    world.Set("DoorOpen", false);
    world.Set("Outside", false);
    world.EndUpdate();
    MoxAIPlan plan;
    EXPECT_TRUE(planner.MakePlan(plan, world, *planner.GetDefaultGoal()));
    // The door needs the key and leaving needs the open door, so only this order works, at a cost
    // of 2 + 1 + 1 = 4. Idle has no effects and cannot bring the goal nearer.
    EXPECT_EQ(test::StepsOf(plan), (std::vector<std::string>{"TakeKey", "OpenDoor", "Leave"}));
}

TEST_F(MoxAIPlannerLoad, TheDefaultIsTheActionItNamesEvenWhenItsNameRepeats) {
    MoxAIScenario s;
    s.SetName("Repeats");
    s.actions.resize(3);
    s.actions[0].name = "Walk";
    s.actions[1].name = "Run";
    s.actions[2].name = "Walk";  // fills the first "Walk" again
    // The flag sits on scenario entry 2, but the planner ends up with only two actions, so that
    // position cannot be used as an index into the planner's list.
    s.actions[2].isDefault = true;
    s.goals.resize(2);
    s.goals[0].name = "Rest";
    s.goals[1].name = "Rest";
    s.goals[1].isDefault = true;
    MoxAIPlanner planner;
    // The planner already has a goal before loading, so the default must be the goal the scenario
    // flags and not merely the first one ever registered.
    planner.GetGoal("Earlier");
    planner.LoadScenario(s);
    ASSERT_EQ(planner.actions.size(), 2u);
    EXPECT_EQ(planner.GetDefaultAction()->name, "Walk");
    EXPECT_EQ(planner.GetDefaultGoal()->name, "Rest");
}

TEST_F(MoxAIPlannerLoad, WhatDoesNotFitIsIgnoredAndReportedOnce) {
    test::LogCapture log;
    MoxAIScenario s;
    s.SetName("Big");
    // Three conditions too many: c0 to c31 fill the atoms, and c32 to c34 find no room.
    for (int i = 0; i < MAX_ATOMS + 3; ++i) {
        s.AddCondition("c" + std::to_string(i));
    }
    for (int i = 0; i < MAX_ACTIONS + 3; ++i) {
        MoxAIScenarioAction action;
        action.name = "a" + std::to_string(i);
        // Each action sets the condition with its own number, so a32 to a34 are surplus themselves
        // and also refer to surplus conditions.
        action.post = {{i, true}};
        action.isDefault = i == MAX_ACTIONS;  // an action that does not fit cannot be the default
        s.actions.push_back(action);
    }
    MoxAIPlanner planner;
    planner.LoadScenario(s);
    EXPECT_EQ(planner.atoms.size(), static_cast<size_t>(MAX_ATOMS));
    EXPECT_EQ(planner.actions.size(), static_cast<size_t>(MAX_ACTIONS));
    EXPECT_EQ(planner.GetDefaultAction(), nullptr);
    // Action 31 with atom 31 is the last pair that fits, which shows that nothing inside the
    // limits was dropped.
    EXPECT_TRUE(planner.actions[31].post.GetValue(31));
    EXPECT_TRUE(log.Has("Scenario `Big` has more conditions than the 32 atoms", platform::LogLevel::Warning));
    EXPECT_TRUE(log.Has("Scenario `Big` has more than 32 actions; `a32`", platform::LogLevel::Warning));
    // One warning covers all three surplus conditions and one all three surplus actions. The
    // default flag on a32 and the condition ids above 31 must not add more.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
}

TEST_F(MoxAIPlannerLoad, AnUnknownConditionIdIsReportedAndIgnored) {
    test::LogCapture log;
    MoxAIScenario s;
    s.SetName("Typo");
    s.AddCondition("A");
    MoxAIScenarioAction action;
    action.name = "Walk";
    // Id 0 belongs to "A", the only condition; ids 5 and 9 belong to none.
    action.pre = {{0, true}, {5, true}};
    s.actions.push_back(action);
    MoxAIScenarioGoal goal;
    goal.name = "Rest";
    goal.conditions = {{9, false}};
    s.goals.push_back(goal);
    MoxAIPlanner planner;
    planner.LoadScenario(s);
    // Only the unknown id is dropped; the valid precondition next to it still applies.
    EXPECT_EQ(planner.actions[0].pre.mask.count(), 1u);
    // The goal is still registered although its only condition was dropped. It then specifies
    // nothing, and such a goal is met by any world state.
    EXPECT_TRUE(planner.FindGoal("Rest")->mask.none());
    EXPECT_TRUE(log.Has("Scenario `Typo`: `Walk` uses condition id 5", platform::LogLevel::Warning));
    EXPECT_TRUE(log.Has("Scenario `Typo`: `Rest` uses condition id 9", platform::LogLevel::Warning));
}

}  // namespace
}  // namespace moxwork::ai
