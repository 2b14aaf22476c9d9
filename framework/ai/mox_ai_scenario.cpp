/*
 * Keeps condition ids consistent while the authored list is edited: adding picks an id no listed
 * condition holds, and removing drops the uses in actions, goals and world states before closing
 * the gap in the ids.
 */
#include "framework/ai/mox_ai_scenario.h"

#include <algorithm>

namespace moxwork::ai {

namespace {
// Erasing comes before the shift: a use of the next id up is lowered to aId, and would be erased
// too if the order were swapped. Removing id 1 from uses 0, 1, 2 leaves 0, 1.
void RemoveUses(std::vector<MoxAIScenarioItem>& aItems, int aId) {
    std::erase_if(aItems, [aId](const MoxAIScenarioItem& aItem) { return aItem.id == aId; });
    for (MoxAIScenarioItem& item : aItems) {
        if (item.id > aId) --item.id;
    }
}

}  // namespace

int MoxAIScenario::AddCondition(std::string_view aName) {
    auto& list = conditions.list;
    int id = static_cast<int>(list.size());
    const bool taken = std::any_of(list.begin(), list.end(),
                                   [id](const MoxAIScenarioConditionItem& aItem) { return aItem.id == id; });
    if (taken) {
        // With ids 0 and 2 the size gives 2, which is taken, so the scan ends at 3.
        for (const MoxAIScenarioConditionItem& item : list) {
            id = std::max(id, item.id + 1);
        }
    }
    list.push_back(MoxAIScenarioConditionItem{id, std::string(aName)});
    return id;
}

void MoxAIScenario::RemoveConditionAt(int aIndex) {
    auto& list = conditions.list;
    if (aIndex < 0 || aIndex >= static_cast<int>(list.size())) return;
    // Uses point at the condition's id. Ids normally equal positions, but hand-edited data need not
    // keep them so, and going by the id keeps every other use pointing at its own condition.
    const int id = list[static_cast<size_t>(aIndex)].id;
    for (MoxAIScenarioAction& action : actions) {
        RemoveUses(action.pre, id);
        RemoveUses(action.post, id);
    }
    for (MoxAIScenarioGoal& goal : goals) {
        RemoveUses(goal.conditions, id);
    }
    for (MoxAIWorldState& state : worldStates) {
        RemoveUses(state.list, id);
    }
    list.erase(list.begin() + aIndex);
    for (MoxAIScenarioConditionItem& item : list) {
        if (item.id > id) --item.id;
    }
}

bool MoxAIScenario::operator==(const MoxAIScenario& aOther) const {
    // The lists compare element by element, so the same actions in another order make the
    // scenarios unequal.
    return name() == aOther.name() && conditions == aOther.conditions && actions == aOther.actions &&
           goals == aOther.goals && worldStates == aOther.worldStates;
}

}  // namespace moxwork::ai
