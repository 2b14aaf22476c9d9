#include "framework/fsm/state_id_to.h"

#include <array>

namespace moxwork::fsm {
namespace {
// Indexed by the state's value. The ids are stored data: keep them exactly as they are, misspelling
// included.
constexpr std::array<std::string_view, 14> kTexts = {
    "null_state",
    "idle",
    "arrive_to_prison",
    "wait_for_player",
    "fllow_to_player",
    "idle_in_prisoner_cell",
    "move_to_chair",
    "wait_for_food",
    "eat_some_food",
    "leave_diner_room",
    "leave_prison",
    "move_to_hospital_bed",
    "sleep_in_hospital_bed",
    "leave_hospital_room",
};
}  // namespace

std::string_view StateIDTo::String(StateID aId) {
    const auto index = static_cast<int32_t>(aId);
    if (index < 0 || index >= static_cast<int32_t>(kTexts.size())) return {};
    return kTexts[static_cast<size_t>(index)];
}

StateID StateIDTo::Id(std::string_view aText) {
    for (size_t i = 0; i < kTexts.size(); ++i) {
        if (kTexts[i] == aText) return static_cast<StateID>(i);
    }
    return StateID::NullStateID;
}

}  // namespace moxwork::fsm
