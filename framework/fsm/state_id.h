#pragma once
// StateID: the states a finite-state machine can be in. The members are the prisoners' states; setups
// name them in authored data by member name ("Idle"), and StateIDTo gives their text ids.

#include <cstdint>

#include "platform/core/enum_names.h"

namespace moxwork::fsm {

enum class StateID : int32_t {
    NullStateID = 0,
    Idle = 1,
    ArriveToPrison = 2,
    WaitForPlayer = 3,
    FollowToPlayer = 4,
    IdleInPrisonerCell = 5,
    MoveToChair = 6,
    WaitForFood = 7,
    EatSomeFood = 8,
    LeaveDinerRoom = 9,
    LeavePrison = 10,
    MoveToHospitalBed = 11,
    SleepInHospitalBed = 12,
    LeaveHospitalRoom = 13,
};

}  // namespace moxwork::fsm

QUARROW_ENUM_NAMES(moxwork::fsm::StateID, {moxwork::fsm::StateID::NullStateID, "NullStateID"},
                   {moxwork::fsm::StateID::Idle, "Idle"},
                   {moxwork::fsm::StateID::ArriveToPrison, "ArriveToPrison"},
                   {moxwork::fsm::StateID::WaitForPlayer, "WaitForPlayer"},
                   {moxwork::fsm::StateID::FollowToPlayer, "FollowToPlayer"},
                   {moxwork::fsm::StateID::IdleInPrisonerCell, "IdleInPrisonerCell"},
                   {moxwork::fsm::StateID::MoveToChair, "MoveToChair"},
                   {moxwork::fsm::StateID::WaitForFood, "WaitForFood"},
                   {moxwork::fsm::StateID::EatSomeFood, "EatSomeFood"},
                   {moxwork::fsm::StateID::LeaveDinerRoom, "LeaveDinerRoom"},
                   {moxwork::fsm::StateID::LeavePrison, "LeavePrison"},
                   {moxwork::fsm::StateID::MoveToHospitalBed, "MoveToHospitalBed"},
                   {moxwork::fsm::StateID::SleepInHospitalBed, "SleepInHospitalBed"},
                   {moxwork::fsm::StateID::LeaveHospitalRoom, "LeaveHospitalRoom"})
