#pragma once
// MoxAINode: one world state reached during a plan search, with how it was reached and how it ranks.

#include <optional>
#include <string_view>

#include "framework/ai/mox_ai_condition.h"

namespace moxwork::ai {

struct MoxAINode {
    // The world state the node was expanded from; nothing for the start.
    std::optional<MoxAICondition> parent;
    MoxAICondition world;
    // Name of the action that led here (a view of the planner's action name); empty for the start.
    std::string_view action;
    int heuristic = 0;
    int cost = 0;
    // cost + heuristic: the rank in the open list, smaller first.
    int sum = 0;
};

}  // namespace moxwork::ai
