#pragma once
// Capacities of the goal-oriented planner. A condition is a fixed set of MAX_ATOMS flags, so atom names
// beyond it cannot be represented; a planner holds at most MAX_ACTIONS actions.

namespace moxwork::ai {

inline constexpr int MAX_ATOMS = 32;
inline constexpr int MAX_ACTIONS = 32;

}  // namespace moxwork::ai
