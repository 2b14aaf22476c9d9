/*
 * Reads and writes a condition's atoms by index or by name. A name-based call takes the planner
 * passed in or the one BeginUpdate stored, turns the name into an index there, and ends in the
 * index overloads, which do the range check. Since that lookup registers unknown names, even a
 * const query can add an atom to the planner.
 */
#include "framework/ai/mox_ai_condition.h"

#include "framework/ai/mox_ai_planner.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"

namespace moxwork::ai {

using utils::A;
using utils::Format;

void MoxAICondition::Clear() {
    values.reset();
    mask.reset();
}

bool MoxAICondition::Set(int aIndex, bool aValue) {
    if (aIndex < 0 || aIndex >= MAX_ATOMS) return false;
    const auto i = static_cast<size_t>(aIndex);
    values.set(i, aValue);
    mask.set(i);
    return true;
}

bool MoxAICondition::Set(std::string_view aAtomName, bool aValue) {
    MoxAIPlanner* planner = PlannerFor(aAtomName);
    return planner && Set(*planner, aAtomName, aValue);
}

bool MoxAICondition::Set(MoxAIPlanner& aPlanner, std::string_view aAtomName, bool aValue) {
    // Once all MAX_ATOMS names are taken a new name yields -1, which the index overload refuses.
    return Set(aPlanner.GetAtomIndex(aAtomName), aValue);
}

bool MoxAICondition::Has(std::string_view aAtomName) const {
    MoxAIPlanner* planner = PlannerFor(aAtomName);
    return planner && Has(*planner, aAtomName);
}

bool MoxAICondition::Has(MoxAIPlanner& aPlanner, std::string_view aAtomName) const {
    // The inner call returns the atom's index; the outer one takes that int and returns its value
    // bit, with -1 reading as false.
    return GetValue(GetValue(aPlanner, aAtomName));
}

int MoxAICondition::GetValue(std::string_view aAtomName) const {
    MoxAIPlanner* planner = PlannerFor(aAtomName);
    return planner ? GetValue(*planner, aAtomName) : -1;
}

int MoxAICondition::GetValue(MoxAIPlanner& aPlanner, std::string_view aAtomName) const {
    return aPlanner.GetAtomIndex(aAtomName);
}

bool MoxAICondition::GetValue(int aIndex) const {
    return aIndex >= 0 && aIndex < MAX_ATOMS && values.test(static_cast<size_t>(aIndex));
}

bool MoxAICondition::GetMask(int aIndex) const {
    return aIndex >= 0 && aIndex < MAX_ATOMS && mask.test(static_cast<size_t>(aIndex));
}

MoxAIPlanner* MoxAICondition::PlannerFor(std::string_view aAtomName) const {
    if (!_planner) {
        A::Warning(
            Format("Condition `{0}` has no planner to resolve the atom `{1}`: call BeginUpdate(planner) "
                   "before using atom names, or pass the planner.",
                   name, aAtomName),
            "[MoxAICondition]");
    }
    return _planner;
}

}  // namespace moxwork::ai
