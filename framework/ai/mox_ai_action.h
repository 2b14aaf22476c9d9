#pragma once
// MoxAIAction: one named step the planner may take. It applies when `pre` matches the world state and
// sets the atoms `post` specifies; `cost` ranks it against the alternatives.

#include <string>

#include "framework/ai/mox_ai_condition.h"
#include "platform/assets/template.h"

namespace moxwork::ai {

struct MoxAIAction {
    // Actions created by name cost 1 until told otherwise.
    int cost = 1;
    std::string name;
    // The template of the state object that performs the action (used by agents); empty when none is
    // set.
    platform::Template state;
    MoxAICondition pre;
    MoxAICondition post;
};

}  // namespace moxwork::ai
