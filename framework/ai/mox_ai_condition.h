#pragma once
// MoxAICondition: a world state, a precondition, an effect or a goal, all as one fixed set of
// MAX_ATOMS boolean atoms. Atom i is "specified" when mask[i] is set, and then values[i] is its value;
// an unspecified atom agrees with anything in Match.
//
//   MoxAICondition world;
//   world.BeginUpdate(planner);          // name-based access resolves atoms through this planner
//   world.Set("HasKey", true);           // registers "HasKey" as an atom if it is new
//   world.EndUpdate();
//
// Atom names are resolved (and registered when new) through a planner: either the one given between
// BeginUpdate and EndUpdate, or one passed explicitly.

#include <bitset>
#include <string>
#include <string_view>

#include "framework/ai/mox_ai_limits.h"
#include "platform/core/enum_names.h"

namespace moxwork::ai {

class MoxAIPlanner;

class MoxAICondition {
public:
    using Atoms = std::bitset<MAX_ATOMS>;

    MoxAICondition() = default;
    explicit MoxAICondition(std::string aName) : name(std::move(aName)) {}

    // Goals are named conditions; world states and action conditions usually are not.
    std::string name;
    Atoms values;
    Atoms mask;

    // The planner used by the name-based accessors until EndUpdate.
    void BeginUpdate(MoxAIPlanner& aPlanner) { _planner = &aPlanner; }
    void EndUpdate() { _planner = nullptr; }

    // All values and mask bits false.
    void Clear();

    // Sets and specifies the atom; false (and nothing changed) for an index outside 0..MAX_ATOMS-1.
    bool Set(int aIndex, bool aValue);
    bool Set(std::string_view aAtomName, bool aValue);
    bool Set(MoxAIPlanner& aPlanner, std::string_view aAtomName, bool aValue);
    // The atom named like the enumeration value; false for a value without a declared name.
    template <platform::NamedEnum E>
    bool Set(E aAtom, bool aValue) {
        const std::string_view atomName = platform::EnumToName(aAtom);
        return !atomName.empty() && Set(atomName, aValue);
    }

    // The atom's value; false when the name cannot be given an index.
    bool Has(std::string_view aAtomName) const;
    bool Has(MoxAIPlanner& aPlanner, std::string_view aAtomName) const;

    // By name these give the atom's index (-1 when it cannot be had), not its value.
    int GetValue(std::string_view aAtomName) const;
    int GetValue(MoxAIPlanner& aPlanner, std::string_view aAtomName) const;
    // Value / mask bit at the index; false outside 0..MAX_ATOMS-1.
    bool GetValue(int aIndex) const;
    bool GetMask(int aIndex) const;

    // How many atoms specified in aOther have a different value here (this condition's mask is not
    // consulted).
    int Heuristic(const MoxAICondition& aOther) const {
        return static_cast<int>(((values ^ aOther.values) & aOther.mask).count());
    }
    // False when some atom is specified in both with different values.
    bool Match(const MoxAICondition& aOther) const {
        return ((values ^ aOther.values) & mask & aOther.mask).none();
    }
    // The same values and mask, without the name.
    MoxAICondition Clone() const {
        MoxAICondition copy;
        copy.values = values;
        copy.mask = mask;
        return copy;
    }
    // Applies an effect: every atom specified in aPost takes its value and becomes specified.
    void Act(const MoxAICondition& aPost) {
        values = (values & ~aPost.mask) | (aPost.values & aPost.mask);
        mask |= aPost.mask;
    }
    // True when all values are equal; masks are ignored.
    bool Equals(const MoxAICondition& aOther) const { return values == aOther.values; }
    // The value where specified, else false.
    Atoms Description() const { return values & mask; }

private:
    MoxAIPlanner* PlannerFor(std::string_view aAtomName) const;

    MoxAIPlanner* _planner = nullptr;
};

}  // namespace moxwork::ai
