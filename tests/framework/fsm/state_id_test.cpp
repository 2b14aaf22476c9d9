// State IDs and their text ids.
#include <gtest/gtest.h>

#include "framework/fsm/state_id_to.h"
#include "platform/core/enum_names.h"

namespace moxwork::fsm {
namespace {

// Checks the two ways a state ID is named: StateIDTo maps between the ID and its stored text, and
// the platform's enum names map between the ID and its member name. The two vocabularies are
// separate and fail differently: StateIDTo answers unknown input with an empty text or
// NullStateID, while EnumFromName answers with nullopt.
TEST(StateIDTo, EveryStateHasItsTextBothWays) {
    struct Case {
        StateID id;
        const char* text;
    };
    const Case cases[] = {
        {StateID::NullStateID, "null_state"},
        {StateID::Idle, "idle"},
        {StateID::ArriveToPrison, "arrive_to_prison"},
        {StateID::WaitForPlayer, "wait_for_player"},
        {StateID::FollowToPlayer, "fllow_to_player"},
        {StateID::IdleInPrisonerCell, "idle_in_prisoner_cell"},
        {StateID::MoveToChair, "move_to_chair"},
        {StateID::WaitForFood, "wait_for_food"},
        {StateID::EatSomeFood, "eat_some_food"},
        {StateID::LeaveDinerRoom, "leave_diner_room"},
        {StateID::LeavePrison, "leave_prison"},
        {StateID::MoveToHospitalBed, "move_to_hospital_bed"},
        {StateID::SleepInHospitalBed, "sleep_in_hospital_bed"},
        {StateID::LeaveHospitalRoom, "leave_hospital_room"},
    };
    int value = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The running counter pins the numeric values along with the texts: NullStateID must be 0
        // and LeaveHospitalRoom 13, so a state inserted or moved in the middle fails here.
        EXPECT_EQ(static_cast<int>(c.id), value++);
        EXPECT_EQ(StateIDTo::String(c.id), c.text);
        EXPECT_EQ(StateIDTo::Id(c.text), c.id);
    }
}

TEST(StateIDTo, ValuesOutsideTheEnumerationHaveNoText) {
    // -1 and 14 lie just outside the range 0 to 13 that the table above covers.
    for (int value : {-1, 14, 1000}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(StateIDTo::String(static_cast<StateID>(value)), "");
    }
}

TEST(StateIDTo, OnlyTheExactTextNamesAState) {
    // The stored id is misspelt; the correct spelling is not an id.
    EXPECT_EQ(StateIDTo::Id("fllow_to_player"), StateID::FollowToPlayer);
    for (const char* text : {"follow_to_player", "Idle", "idle ", "", "FollowToPlayer"}) {
        SCOPED_TRACE(text);
        // NullStateID is also the answer for `null_state`, so a caller cannot tell unknown text
        // from that entry.
        EXPECT_EQ(StateIDTo::Id(text), StateID::NullStateID);
    }
}

TEST(StateIDTo, AuthoredDataNamesStatesByMemberName) {
    EXPECT_EQ(platform::EnumToName(StateID::FollowToPlayer), "FollowToPlayer");
    EXPECT_EQ(platform::EnumFromName<StateID>("LeaveHospitalRoom"), StateID::LeaveHospitalRoom);
    EXPECT_EQ(platform::EnumFromName<StateID>("fllow_to_player"), std::nullopt);
}

}  // namespace
}  // namespace moxwork::fsm
