#pragma once
// Plans and conditions written compactly for the planner tests.

#include <string>
#include <string_view>
#include <vector>

#include "framework/ai/mox_ai_condition.h"
#include "framework/ai/mox_ai_plan.h"

namespace moxwork::ai::test {

// The plan's steps as a list, for comparing whole plans.
inline std::vector<std::string> StepsOf(const MoxAIPlan& aPlan) {
    return {aPlan.Actions().begin(), aPlan.Actions().end()};
}

// A condition from text, one character per atom from index 0: '1' true, '0' false, '.' unspecified.
inline MoxAICondition ConditionOf(std::string_view aAtoms) {
    MoxAICondition c;
    for (size_t i = 0; i < aAtoms.size(); ++i) {
        if (aAtoms[i] != '.') c.Set(static_cast<int>(i), aAtoms[i] == '1');
    }
    return c;
}

}  // namespace moxwork::ai::test
