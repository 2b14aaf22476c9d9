#pragma once
// StateIDTo: the text ids of the states, as saves and logs write them.
//
//   StateIDTo::String(StateID::FollowToPlayer)   // "fllow_to_player" (the id is spelt so, and stays so)
//   StateIDTo::Id("wait_for_player")             // StateID::WaitForPlayer

#include <string_view>

#include "framework/fsm/state_id.h"

namespace moxwork::fsm {

struct StateIDTo {
    // The text id of the state; empty for a value outside the enumeration.
    static std::string_view String(StateID aId);
    // The state whose text id is exactly aText; NullStateID when none is.
    static StateID Id(std::string_view aText);
};

}  // namespace moxwork::fsm
