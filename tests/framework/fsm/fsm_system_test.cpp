// The machine: states built from the setup, the default state, transitions, the hooks in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ai/log_capture.h"
#include "tests/framework/fsm/fsm_test_support.h"

namespace moxwork::fsm::test {
namespace {

using platform::GameObject;
using Machines = MachineTest;

// A fresh prisoner: Idle (default) -> ArriveToPrison -> WaitForPlayer -> WaitForPlayer.
FSMSystem* Prisoner() {
    // When this returns, the states are built, Idle is entered and the journal already holds
    // lines; tests that check a later step clear it first.
    return MachineFrom("FSM/Prisoner");
}

TEST_F(Machines, BuildsOneStateObjectPerTemplateUnderTheOwner) {
    // Capturing starts before the machine is built, so an empty log means that the setup was read
    // without a single complaint.
    ai::test::LogCapture log;
    FSMSystem* machine = Prisoner();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(log.All(), "");
    ASSERT_EQ(machine->StateCount(), 3);

    struct Expected {
        const char* name;
        StateID id;
        const char* label;
    };
    const Expected expected[] = {{"IdleState", StateID::Idle, "Idle"},
                                 {"ArriveState", StateID::ArriveToPrison, "Arrive"},
                                 {"WaitState", StateID::WaitForPlayer, "Wait"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        // StateAt returns the base type; the cast relies on the templates of this setup carrying a
        // JournalState.
        auto* state = static_cast<JournalState*>(machine->StateAt(i));
        ASSERT_NE(state, nullptr);
        // Named like the template, under the owner, told its ID and its owner.
        EXPECT_EQ(state->gameObject()->name(), expected[i].name);
        EXPECT_EQ(state->transform()->parent(), machine->transform());
        EXPECT_EQ(state->stateID, expected[i].id);
        EXPECT_EQ(state->label, expected[i].label);
        EXPECT_EQ(state->owner, machine->gameObject());
    }
    EXPECT_EQ(machine->transform()->childCount(), 3);
    // The copy keeps the template's local placement.
    EXPECT_EQ(machine->StateAt(0)->transform()->localPosition(), platform::Vector3(0, 0.5f, 0));

    // Only the default state runs.
    EXPECT_EQ(machine->CurrentStateId(), StateID::Idle);
    EXPECT_EQ(machine->CurrentState(), machine->StateAt(0));
    // The other two copies were switched off after their Create, so a single label is expected
    // although three state objects exist.
    EXPECT_EQ(Active(*machine), Lines{"Idle"});
    EXPECT_EQ(machine->Transitions().size(), 3u);
}

TEST_F(Machines, TheDefaultStateEntersWhileLaterStatesAreStillBeingMade) {
    // The journal splits into 5 + 3 + 3 lines, and Enter Idle comes before OnEnable Arrive. A
    // default state's Enter therefore runs before the later states exist and must not look for
    // them in the machine.
    Prisoner();
    // Each copy wakes active, hears Create, is switched off; the default is switched on and entered
    // before the next template is copied.
    EXPECT_EQ(Journal(), (Lines{"OnEnable Idle", "Create Idle", "OnDisable Idle", "OnEnable Idle",
                                "Enter Idle", "OnEnable Arrive", "Create Arrive", "OnDisable Arrive",
                                "OnEnable Wait", "Create Wait", "OnDisable Wait"}));
}

TEST_F(Machines, OnlyTheCurrentStateExecutesEveryFrame) {
    FSMSystem* machine = Prisoner();
    JournalState* idle = StateNamed(*machine, "IdleState");
    JournalState* arrive = StateNamed(*machine, "ArriveState");
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(idle->executes, 3);
    EXPECT_EQ(arrive->executes, 0);
    // Idle's counter has to stay at 3 from here on, while Arrive, at 0 so far, gains one for each
    // of the two frames.
    machine->PerformState(StateID::ArriveToPrison, false);
    Frame();
    Frame();
    EXPECT_EQ(idle->executes, 3);
    EXPECT_EQ(arrive->executes, 2);
}

TEST_F(Machines, TransitionsFollowTheSetupUnlessForced) {
    // One requested switch on a fresh machine. `expected` equals `from` when the request must be
    // refused; no case asks for the state it starts in, so the loop can use that equality to tell
    // refusal from success.
    struct Case {
        StateID from;
        StateID to;
        bool force;
        StateID expected;
    };
    const Case cases[] = {
        {StateID::Idle, StateID::ArriveToPrison, false, StateID::ArriveToPrison},
        {StateID::ArriveToPrison, StateID::WaitForPlayer, false, StateID::WaitForPlayer},
        // Not declared, or only in the other direction: nothing happens.
        {StateID::Idle, StateID::WaitForPlayer, false, StateID::Idle},
        {StateID::ArriveToPrison, StateID::Idle, false, StateID::ArriveToPrison},
        {StateID::WaitForPlayer, StateID::Idle, false, StateID::WaitForPlayer},
        // Forced: always.
        {StateID::Idle, StateID::WaitForPlayer, true, StateID::WaitForPlayer},
        {StateID::WaitForPlayer, StateID::Idle, true, StateID::Idle},
        {StateID::ArriveToPrison, StateID::Idle, true, StateID::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << platform::EnumToName(c.from) << " -> "
                                        << platform::EnumToName(c.to) << (c.force ? " forced" : ""));
        FSMSystem* machine = Prisoner();
        // The start is forced since WaitForPlayer has no direct transition from Idle. Idle is
        // already current in a new machine and needs no switch.
        if (c.from != StateID::Idle) machine->PerformState(c.from, true);
        // Kept before the call, because after a successful switch CurrentState returns the new
        // state and the old label could not be read through it.
        FSMState* before = machine->CurrentState();
        // Drops the lines from building the machine and reaching the start state.
        Journal().clear();

        machine->PerformState(c.to, c.force);
        EXPECT_EQ(machine->CurrentStateId(), c.expected);
        ASSERT_NE(machine->CurrentState(), nullptr);
        EXPECT_EQ(machine->CurrentState()->stateID, c.expected);
        const std::string from = static_cast<JournalState*>(before)->label;
        const std::string to = static_cast<JournalState*>(machine->CurrentState())->label;
        if (c.expected == c.from) {
            EXPECT_EQ(Journal(), Lines{});
        } else {
            // The old state exits while still active, then goes off; the new one comes on, then enters.
            EXPECT_EQ(Journal(),
                      (Lines{"Exit " + from, "OnDisable " + from, "OnEnable " + to, "Enter " + to}));
        }
        EXPECT_EQ(Active(*machine), Lines{to});
    }
}

TEST_F(Machines, PerformingTheCurrentStateOrAnUnlistedOneEntersItAgain) {
    // In each case the machine ends in the state it started from, yet the journal must show four
    // lines. Entering again is a full leave and enter, unlike a refusal, which writes nothing.
    struct Case {
        const char* what;
        StateID start;
        StateID perform;
        bool force;
    };
    const Case cases[] = {
        {"the current state, forced", StateID::Idle, StateID::Idle, true},
        {"along a declared self-transition", StateID::WaitForPlayer, StateID::WaitForPlayer, false},
        {"a state the machine does not have, forced", StateID::ArriveToPrison, StateID::LeavePrison, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSMSystem* machine = Prisoner();
        machine->PerformState(c.start, true);
        const std::string label = static_cast<JournalState*>(machine->CurrentState())->label;
        Journal().clear();
        // For LeavePrison, which is not listed, force gets past the transition check but there is
        // no state to switch to: Arrive is left and entered again, and CurrentStateId stays
        // ArriveToPrison.
        machine->PerformState(c.perform, c.force);
        EXPECT_EQ(machine->CurrentStateId(), c.start);
        EXPECT_EQ(Journal(),
                  (Lines{"Exit " + label, "OnDisable " + label, "OnEnable " + label, "Enter " + label}));
    }
}

TEST_F(Machines, TransitionsAddedAndRemovedInCode) {
    FSMSystem* machine = Prisoner();
    machine->AddTransition(StateID::Idle, StateID::WaitForPlayer);
    machine->AddTransition(StateID::Idle, StateID::WaitForPlayer);  // once is enough
    // 3 from the setup + 1 added = 4; the repeat is ignored.
    EXPECT_EQ(machine->Transitions().size(), 4u);
    machine->PerformState(StateID::WaitForPlayer, false);
    EXPECT_EQ(machine->CurrentStateId(), StateID::WaitForPlayer);

    // Takes the list from 4 back to 3, and with it the permission to perform WaitForPlayer from
    // itself. The unforced request below is then refused and writes nothing.
    machine->RemoveTransition(StateID::WaitForPlayer, StateID::WaitForPlayer);
    machine->RemoveTransition(StateID::LeavePrison, StateID::Idle);  // not there: nothing
    EXPECT_EQ(machine->Transitions().size(), 3u);
    Journal().clear();
    machine->PerformState(StateID::WaitForPlayer, false);
    EXPECT_EQ(Journal(), Lines{});

    // Every state ID a transition or lookup used has its index, in the order first seen.
    EXPECT_EQ(machine->GetStateIndex(StateID::Idle), 0);
    EXPECT_EQ(machine->GetStateIndex(StateID::ArriveToPrison), 1);
    EXPECT_EQ(machine->GetStateIndex(StateID::WaitForPlayer), 2);
    // The three states of the setup hold 0 to 2, so this ID gets the next number, although no
    // stored transition uses it.
    EXPECT_EQ(machine->GetStateIndex(StateID::LeavePrison), 3);
    EXPECT_EQ(machine->GetTransitionIndex(StateID::Idle, StateID::ArriveToPrison), 0);
    // A transition has a direction: the reverse pair is not found, which is reported as -1.
    EXPECT_EQ(machine->GetTransitionIndex(StateID::ArriveToPrison, StateID::Idle), -1);
}

TEST_F(Machines, AStateIDIsListedOnce) {
    ai::test::LogCapture log;
    FSMSystem* machine = Prisoner();
    GameObject* extra = GameObject::Create("ExtraIdle", machine->transform());
    auto* second = extra->AddComponent<JournalState>();
    second->label = "Extra";
    second->stateID = StateID::Idle;
    EXPECT_TRUE(machine->Contains(second));  // a listed state has that ID
    // Asking for it as the default does not help: a listed ID is refused before any takeover, so
    // the first Idle object stays current and the count stays 3.
    machine->AddState(second, true);
    EXPECT_TRUE(
        log.Has("Impossible to add state `Idle` because state already added.", platform::LogLevel::Warning))
        << log.All();
    EXPECT_EQ(machine->StateCount(), 3);
    EXPECT_EQ(machine->CurrentState(), machine->StateAt(0));
    EXPECT_FALSE(machine->Contains(nullptr));
}

TEST_F(Machines, RemovingAStateDropsItsTransitions) {
    ai::test::LogCapture log;
    FSMSystem* machine = Prisoner();
    // Held in a pointer because positions change: after the removal, index 1 no longer means this
    // state.
    FSMState* arrive = machine->StateAt(1);
    machine->RemoveState(arrive);
    EXPECT_EQ(machine->StateCount(), 2);
    EXPECT_FALSE(machine->Contains(arrive));
    // Idle -> ArriveToPrison and ArriveToPrison -> WaitForPlayer went with it.
    ASSERT_EQ(machine->Transitions().size(), 1u);
    // This transition is at position 0 now that the other two are gone, so a transition index must
    // not be kept across a removal.
    EXPECT_EQ(machine->GetTransitionIndex(StateID::WaitForPlayer, StateID::WaitForPlayer), 0);
    // The object stays where it was.
    EXPECT_EQ(arrive->transform()->parent(), machine->transform());

    Journal().clear();
    machine->PerformState(StateID::ArriveToPrison, true);  // no longer listed: Idle enters again
    EXPECT_EQ(machine->CurrentStateId(), StateID::Idle);
    EXPECT_EQ(Journal(), (Lines{"Exit Idle", "OnDisable Idle", "OnEnable Idle", "Enter Idle"}));

    // Checked before the second removal, which is the one expected to warn: the first removal and
    // the forced request above must stay silent.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << log.All();
    machine->RemoveState(arrive);
    EXPECT_TRUE(log.Has("Impossible to remove state `ArriveToPrison`. It was not on the list of states.",
                        platform::LogLevel::Warning))
        << log.All();
}

TEST_F(Machines, ADefaultStateAddedInCodeTakesOverFromTheRunningOne) {
    FSMSystem* machine = Prisoner();
    GameObject* object = GameObject::Create("LeaveState", machine->transform());
    // Switched off by hand, as the machine does with its own copies, so that the takeover is what
    // turns it on and OnEnable Leave shows up after the clear.
    object->SetActive(false);
    auto* leave = object->AddComponent<JournalState>();
    leave->label = "Leave";
    leave->stateID = StateID::LeavePrison;
    Journal().clear();
    // No transition of the setup leads from Idle to LeavePrison, but a state added as the default
    // enters without one. No Create line is expected either: AddState enters the state and does
    // not send that hook.
    machine->AddState(leave, true);
    // Exactly one state runs: Idle leaves first.
    EXPECT_EQ(Journal(), (Lines{"Exit Idle", "OnDisable Idle", "OnEnable Leave", "Enter Leave"}));
    EXPECT_EQ(machine->CurrentStateId(), StateID::LeavePrison);
    EXPECT_EQ(Active(*machine), Lines{"Leave"});

    // A state added without being the default only joins the list.
    GameObject* other = GameObject::Create("HospitalState", machine->transform());
    other->SetActive(false);
    auto* hospital = other->AddComponent<JournalState>();
    hospital->stateID = StateID::MoveToHospitalBed;
    machine->AddState(hospital, false);
    // 3 from the setup + LeaveState + HospitalState = 5.
    EXPECT_EQ(machine->StateCount(), 5);
    EXPECT_EQ(machine->CurrentStateId(), StateID::LeavePrison);
}

TEST_F(Machines, IsExistsInSetupAsksTheSetup) {
    FSMSystem* machine = Prisoner();
    machine->RemoveState(machine->StateAt(2));  // the list changes, the setup does not
    for (StateID id : {StateID::Idle, StateID::ArriveToPrison, StateID::WaitForPlayer}) {
        EXPECT_TRUE(machine->IsExistsInSetup(id)) << platform::EnumToName(id);
    }
    // LeavePrison and FollowToPlayer are real IDs, but this setup has no entry for them.
    // NullStateID must not count as an entry either.
    for (StateID id : {StateID::NullStateID, StateID::LeavePrison, StateID::FollowToPlayer}) {
        EXPECT_FALSE(machine->IsExistsInSetup(id)) << platform::EnumToName(id);
    }
}

TEST_F(Machines, ClearForgetsEverythingButKeepsTheObjects) {
    FSMSystem* machine = Prisoner();
    // Fetched while the state is still listed, because Clear empties the list.
    JournalState* idle = StateNamed(*machine, "IdleState");
    machine->Clear();
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->CurrentStateId(), StateID::NullStateID);
    EXPECT_EQ(machine->StateCount(), 0);
    EXPECT_TRUE(machine->Transitions().empty());
    // Before Clear this ID had index 2. The registry is now empty and the lookup itself registers
    // the ID, so it gets 0.
    EXPECT_EQ(machine->GetStateIndex(StateID::WaitForPlayer), 0);  // the registry starts again
    // The state objects still exist, but a cleared machine has nothing current to execute.
    Frame();
    EXPECT_EQ(idle->executes, 0);
    EXPECT_EQ(machine->transform()->childCount(), 3);
}

TEST_F(Machines, StatesGoWithTheirOwnerAndHearDestroy) {
    FSMSystem* machine = Prisoner();
    // A Ref turns false once its object is freed, which a raw pointer could not show. The
    // references are gathered before the Destroy, since the machine that lists the states goes
    // too.
    std::vector<platform::Ref<FSMState>> states;
    for (int i = 0; i < machine->StateCount(); ++i) {
        states.emplace_back(machine->StateAt(i));
    }
    platform::Ref<FSMSystem> kept(machine);
    // Arrive and Wait are already off, so Idle alone is expected to log OnDisable. No Exit line
    // comes either: destroying the owner is not a switch, so a state cannot count on Exit for its
    // final clean-up and has Destroy for that.
    Journal().clear();
    platform::Destroy(machine->gameObject());
    platform::World::Current().FlushDestroyed();
    EXPECT_FALSE(kept);
    for (const auto& state : states) {
        EXPECT_FALSE(state);
    }
    // The active state is switched off with its owner; every state hears Destroy once.
    EXPECT_EQ(Journal(), (Lines{"OnDisable Idle", "Destroy Idle", "Destroy Arrive", "Destroy Wait"}));
}

}  // namespace
}  // namespace moxwork::fsm::test
