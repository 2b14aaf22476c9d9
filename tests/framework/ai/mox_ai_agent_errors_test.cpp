// Agents with broken set-ups: no sensors, no scenario, bad actions, no defaults. They are reported and
// play goes on.
#include <gtest/gtest.h>

#include "tests/framework/ai/agent_test_support.h"
#include "tests/framework/ai/log_capture.h"

namespace moxwork::ai::test {
namespace {

using BrokenAgents = AgentTest;

TEST_F(BrokenAgents, AnAgentWithoutSensorsIsReportedAndStillRuns) {
    LogCapture log;
    Guard guard = Make("AI/Blind");
    EXPECT_TRUE(log.Has("AIAgent `Blind` have no sensors for collection conditions of the world state.",
                        platform::LogLevel::Warning))
        << log.All();
    Frame();
    // It knows nothing of the world, so the goal looks met: the default state runs.
    EXPECT_EQ(StateName(*guard.agent), "Idle");
}

TEST_F(BrokenAgents, AnAgentWithoutAScenarioIsReportedOnceAndDoesNothing) {
    LogCapture log;
    Guard guard = Make("AI/Lost");
    EXPECT_TRUE(log.Has("Have no specified AI Scenario for `Lost` object.", platform::LogLevel::Assert))
        << log.All();
    EXPECT_EQ(log.Count(platform::LogLevel::Assert), 1);
    EXPECT_EQ(guard.agent->StateCount(), 0);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    guard.agent->Think();
    EXPECT_EQ(guard.agent->State(), nullptr);
    EXPECT_EQ(guard.sense->calls, 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Assert), 1) << log.All();
}

TEST_F(BrokenAgents, BadActionsAreReportedAndLeaveNothingBehind) {
    LogCapture log;
    Guard guard = Make("AI/Muddled");
    EXPECT_TRUE(log.Has("Have no state template for action `Dream` of `Muddled` AI Agent.",
                        platform::LogLevel::Assert))
        << log.All();
    EXPECT_TRUE(log.Has("State object `Plain` of `Muddled` AI Agent has no MoxAIState component",
                        platform::LogLevel::Assert))
        << log.All();
    ASSERT_EQ(guard.agent->StateCount(), 1);
    EXPECT_EQ(guard.agent->StateAt(0)->gameObject()->name(), "TakeKey");
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(guard.agent->transform()->childCount(), 1);  // the copy without a state is freed
}

TEST_F(BrokenAgents, WithoutDefaultsTheAgentReportsAndWaits) {
    Guard guard = Make("AI/Muddled");
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Has("Can't find default action for `Muddled` AI Agent.", platform::LogLevel::Assert))
        << log.All();
    EXPECT_TRUE(log.Has("Can't find default goal for `Muddled` AI Agent.", platform::LogLevel::Assert))
        << log.All();
    EXPECT_EQ(guard.agent->State(), nullptr);
    EXPECT_EQ(guard.agent->Goal(), nullptr);
    // A state can still be chosen by hand; with no goal and no default nothing replaces it.
    guard.agent->SetState("TakeKey", true);
    guard.agent->Think();
    EXPECT_EQ(StateName(*guard.agent), "");
    EXPECT_TRUE(log.Has("Can't find state `` for `Muddled` AI Agent.", platform::LogLevel::Warning))
        << log.All();
    // Given a goal, it plans: Work's state keeps running.
    guard.sense->Tell("Done", false);
    guard.agent->SetGoal("Finish");
    guard.agent->SetState("TakeKey", true);
    guard.agent->Think();
    EXPECT_EQ(StateName(*guard.agent), "TakeKey");
}

}  // namespace
}  // namespace moxwork::ai::test
