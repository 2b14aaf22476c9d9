// Machines with broken or missing set-ups: no default state, no setup, bad entries, freed states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ai/log_capture.h"
#include "tests/framework/fsm/fsm_test_support.h"
#include "tests/support/alloc_counter.h"

namespace moxwork::fsm::test {
namespace {

using platform::GameObject;
using BrokenMachines = MachineTest;

TEST_F(BrokenMachines, WithoutADefaultTheMachineIdles) {
    FSMSystem* machine = MachineFrom("FSM/Idler");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->StateCount(), 2);
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->CurrentStateId(), StateID::NullStateID);
    EXPECT_EQ(Active(*machine), Lines{});
    // Frames with no current state must pass without running either state; both counters stay at 0
    // after three of them.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(StateNamed(*machine, "IdleState")->executes, 0);
    EXPECT_EQ(StateNamed(*machine, "ArriveState")->executes, 0);
}

// With no state current there is nothing to leave. What is allowed enters; the rest is reported and
// leaves the machine idle.
TEST_F(BrokenMachines, PerformStateWithNoCurrentState) {
    // Each case starts from no current state. A null `warning` marks the cases that enter a state;
    // otherwise it is text expected in the log, and the machine must stay without a state.
    struct Case {
        const char* what;
        StateID perform;
        bool force;
        bool nullTransition;
        StateID expected;
        const char* warning;
    };
    const Case cases[] = {
        {"not forced, no transition from NullStateID", StateID::ArriveToPrison, false, false,
         StateID::NullStateID, "no transition leads to it from `NullStateID`"},
        {"forced, not on the list", StateID::LeavePrison, true, false, StateID::NullStateID,
         "it is not on the list of states"},
        {"forced", StateID::ArriveToPrison, true, false, StateID::ArriveToPrison, nullptr},
        {"along a transition from NullStateID", StateID::Idle, false, true, StateID::Idle, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSMSystem* machine = MachineFrom("FSM/Idler");
        // NullStateID serves as the source while nothing is current, so this declared transition
        // lets an unforced request through, as between two real states.
        if (c.nullTransition) machine->AddTransition(StateID::NullStateID, c.perform);
        // Building the machine comes before both the clearing and the log capture, so the checks
        // below see just the PerformState call.
        Journal().clear();
        ai::test::LogCapture log;
        machine->PerformState(c.perform, c.force);
        EXPECT_EQ(machine->CurrentStateId(), c.expected);
        if (c.warning) {
            EXPECT_EQ(machine->CurrentState(), nullptr);
            EXPECT_TRUE(log.Has("`Idler` has no current state", platform::LogLevel::Warning)) << log.All();
            EXPECT_TRUE(log.Has(c.warning, platform::LogLevel::Warning)) << log.All();
            EXPECT_EQ(Journal(), Lines{});
        } else {
            ASSERT_NE(machine->CurrentState(), nullptr);
            const std::string label = static_cast<JournalState*>(machine->CurrentState())->label;
            EXPECT_EQ(Journal(), (Lines{"OnEnable " + label, "Enter " + label}));
            EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << log.All();
        }
    }
}

TEST_F(BrokenMachines, OnceEnteredTheMachineRunsAsUsual) {
    FSMSystem* machine = MachineFrom("FSM/Idler");
    // Forced, because nothing is current and no transition leads out of NullStateID. The next step
    // follows Idle -> ArriveToPrison and needs no force.
    machine->PerformState(StateID::Idle, true);
    machine->PerformState(StateID::ArriveToPrison, false);
    EXPECT_EQ(machine->CurrentStateId(), StateID::ArriveToPrison);
    Frame();
    EXPECT_EQ(StateNamed(*machine, "ArriveState")->executes, 1);
    EXPECT_EQ(Active(*machine), Lines{"Arrive"});
}

TEST_F(BrokenMachines, ACurrentStateFreedByOthersIsNotTouched) {
    ai::test::LogCapture log;
    FSMSystem* machine = MachineFrom("FSM/Prisoner");
    platform::Destroy(machine->CurrentState()->gameObject());
    // Destroyed objects are freed in this flush. After it CurrentState must return null rather
    // than a dangling pointer.
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(machine->CurrentState(), nullptr);
    Frame();  // nothing to execute
    Journal().clear();
    // The unforced switch still goes through, along Idle -> ArriveToPrison, and without an Exit or
    // OnDisable for the freed state.
    machine->PerformState(StateID::ArriveToPrison, false);
    EXPECT_EQ(machine->CurrentStateId(), StateID::ArriveToPrison);
    EXPECT_EQ(Journal(), (Lines{"OnEnable Arrive", "Enter Arrive"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << log.All();
}

TEST_F(BrokenMachines, WithoutASetupTheMachineWarnsAndHasNoStates) {
    ai::test::LogCapture log;
    GameObject* loner = GameObject::Create("Loner");
    // The missing setup is reported from within AddComponent, before any frame runs. Later calls
    // must cope with an empty machine: even a forced PerformState finds no state to enter.
    FSMSystem* machine = loner->AddComponent<FSMSystem>();
    EXPECT_TRUE(log.Has("Setup not associated with `Loner` game object.", platform::LogLevel::Warning))
        << log.All();
    EXPECT_EQ(machine->StateCount(), 0);
    EXPECT_FALSE(machine->IsExistsInSetup(StateID::Idle));
    Frame();
    machine->PerformState(StateID::Idle, true);
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

TEST_F(BrokenMachines, BadEntriesAreReportedAndLeaveNothingBehind) {
    ai::test::LogCapture log;
    FSMSystem* machine = MachineFrom("FSM/Broken");
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(
        log.Has("Setup `broken` has no template for state `ArriveToPrison`", platform::LogLevel::Assert))
        << log.All();
    EXPECT_TRUE(log.Has("State object `Plain` has no FSMState component", platform::LogLevel::Assert))
        << log.All();
    EXPECT_TRUE(
        log.Has("Impossible to add state `Idle` because state already added.", platform::LogLevel::Warning))
        << log.All();

    // The good entries work: Idle (the default) and LeavePrison, with their transition.
    ASSERT_EQ(machine->StateCount(), 2);
    EXPECT_EQ(machine->StateAt(0)->gameObject()->name(), "IdleState");
    // The object is named after its template, while its ID comes from the setup entry: the copy
    // called ArriveState is the one that performs LeavePrison below.
    EXPECT_EQ(machine->StateAt(1)->gameObject()->name(), "ArriveState");
    EXPECT_EQ(machine->CurrentStateId(), StateID::Idle);
    machine->PerformState(StateID::LeavePrison, false);
    EXPECT_EQ(machine->CurrentStateId(), StateID::LeavePrison);

    // The copies that perform nothing are freed: the one without a state and the refused duplicate,
    // which heard Destroy after its Create.
    ASSERT_GE(Journal().size(), 9u);
    EXPECT_EQ(Lines(Journal().begin() + 5, Journal().begin() + 9),
              (Lines{"OnEnable Wait", "Create Wait", "OnDisable Wait", "Destroy Wait"}));
    // The children are counted after this flush because that is when destroyed objects are freed.
    platform::World::Current().FlushDestroyed();
    EXPECT_EQ(machine->transform()->childCount(), 2);
}

TEST_F(BrokenMachines, RunningAndSwitchingAllocateNothing) {
    FSMSystem* machine = MachineFrom("FSM/Prisoner");
    // Journal lines are strings and could allocate by themselves, which would blur what the
    // machine does.
    JournalState::recording = false;
    auto cycle = [&] {
        machine->PerformState(StateID::ArriveToPrison, false);
        Frame();
        machine->PerformState(StateID::WaitForPlayer, false);
        machine->PerformState(StateID::WaitForPlayer, false);
        Frame();
        // No transition leads from WaitForPlayer back to Idle, so this one is forced. It returns
        // the machine to Idle, from which the next cycle's first unforced switch is allowed.
        machine->PerformState(StateID::Idle, true);
        machine->PerformState(StateID::WaitForPlayer, false);  // not allowed
        Frame();
    };
    cycle();  // warm-up
    // Created after the warm-up, so memory taken on first use is not counted.
    quarrow::test::AllocationCounter counter;
    for (int i = 0; i < 5; ++i) {
        cycle();
    }
    EXPECT_EQ(counter.Count(), 0);
    // WaitState is current for one frame in each cycle: 1 warm-up + 5 counted = 6. Entering it
    // twice in a row adds no Execute.
    EXPECT_EQ(StateNamed(*machine, "WaitState")->executes, 6);
}

}  // namespace
}  // namespace moxwork::fsm::test
