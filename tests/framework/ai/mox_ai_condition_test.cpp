/*
 * Pins down how MoxAICondition keeps a world state, goal, precondition or effect as two parallel
 * bitsets: `values` says whether an atom is true, `mask` whether it is specified at all. The first
 * tests address atoms by index or build conditions with `C`, where the character at position n
 * describes atom n. The later ones use names, which a MoxAIPlanner turns into indices in order of
 * first use. That planner is either passed to the call or held from BeginUpdate to EndUpdate.
 */
#include "framework/ai/mox_ai_condition.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ai/mox_ai_planner.h"
#include "tests/framework/ai/log_capture.h"
#include "tests/framework/ai/plan_text.h"

// Unnamed is left out of the name list below, so it has no text from which an atom could be
// registered.
enum class Sense : int { Danger = 0, Hungry = 1, Unnamed = 7 };
QUARROW_ENUM_NAMES(Sense, {Sense::Danger, "Danger"}, {Sense::Hungry, "Hungry"})

namespace moxwork::ai {
namespace {

// A condition from text: '1' true, '0' false, '.' unspecified.
const auto C = test::ConditionOf;

TEST(MoxAICondition, SetByIndexOnlyInsideTheAtoms) {
    struct Case {
        int index;
        bool accepted;
    };
    // The accepted range is 0 to 31, so -1 and 32 are the nearest refused indices on either side.
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{17, true}, Case{31, true}, Case{32, false},
                          Case{1000, false}}) {
        SCOPED_TRACE(c.index);
        MoxAICondition condition;
        EXPECT_EQ(condition.Set(c.index, true), c.accepted);
        EXPECT_EQ(condition.GetValue(c.index), c.accepted);
        EXPECT_EQ(condition.GetMask(c.index), c.accepted);
        // A refused Set must leave no trace, and an accepted one must specify exactly one atom.
        EXPECT_EQ(condition.mask.count(), c.accepted ? 1u : 0u);
    }
}

TEST(MoxAICondition, SetFalseStillSpecifiesAndClearForgetsAll) {
    MoxAICondition c;
    // Setting false changes only the mask, so GetValue alone cannot tell a false atom from an
    // unspecified one.
    c.Set(3, false);
    c.Set(4, true);
    EXPECT_FALSE(c.GetValue(3));
    EXPECT_TRUE(c.GetMask(3));
    c.Clear();
    EXPECT_TRUE(c.values.none());
    EXPECT_TRUE(c.mask.none());
}

TEST(MoxAICondition, HeuristicCountsAtomsTheOtherSpecifiesDifferently) {
    struct Case {
        const char* world;
        const char* other;
        int expected;
    };
    for (const Case& c : {
             Case{"00", "", 0},    // nothing specified in the goal
             Case{"00", "11", 2},  //
             Case{"10", "11", 1},  //
             Case{"..", "11", 2},  // this condition's mask is not consulted: unspecified reads as false
             Case{"..", "00", 0},  //
             Case{"11", "1.", 0},  // atoms the other leaves open do not count
             Case{"1010", "0101", 4},
         }) {
        SCOPED_TRACE(std::string(c.world) + " vs " + c.other);
        // Only the argument's mask counts, so the result depends on the direction: ".." against
        // "11" gives 2, while "11" against ".." would give 0. For "10" against "11", atom 0 agrees
        // and atom 1 differs, which gives 1.
        EXPECT_EQ(C(c.world).Heuristic(C(c.other)), c.expected);
    }
}

TEST(MoxAICondition, MatchFailsOnlyOnAtomsBothSpecifyDifferently) {
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    };
    for (const Case& c : {
             Case{"", "", true},
             Case{"1", "1", true},
             Case{"1", "0", false},
             Case{".", "1", true},  // unspecified agrees with anything
             Case{"0", ".", true},
             Case{"10", "1.", true},
             Case{"10", ".1", false},
             Case{"0.1", "..1", true},
         }) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(C(c.a).Match(C(c.b)), c.expected);
        // Both masks must have the atom for a mismatch to count, so swapping the two sides must
        // not change the answer, unlike with Heuristic.
        EXPECT_EQ(C(c.b).Match(C(c.a)), c.expected);
    }
}

TEST(MoxAICondition, EqualsComparesValuesOnly) {
    EXPECT_TRUE(C("10").Equals(C("10")));
    EXPECT_TRUE(C("0").Equals(C(".")));  // same values, different masks
    EXPECT_FALSE(C("1").Equals(C("0")));
    EXPECT_FALSE(C("1").Equals(C(".")));
}

TEST(MoxAICondition, ActCopiesWhatThePostSpecifies) {
    MoxAICondition world = C("10.");
    // Atom 0 is open in the post and stays true, atom 1 is written false again, and atom 2 goes
    // from unspecified to true, which gives "101".
    world.Act(C(".01"));
    EXPECT_TRUE(world.Equals(C("101")));
    // Equals ignores the mask, so it needs its own check that atom 2 is now specified.
    EXPECT_EQ(world.mask, C("111").mask);
    // Atoms the post leaves open keep their value and mask.
    MoxAICondition open = C("1.");
    open.Act(C(""));
    EXPECT_EQ(open.values, C("1.").values);
    EXPECT_EQ(open.mask, C("1.").mask);
}

TEST(MoxAICondition, CloneCopiesAtomsButNotTheName) {
    MoxAICondition goal("Escape");
    goal.Set(2, true);
    // A specified false makes the mask differ from the values, so a clone that lost the mask or
    // rebuilt it from the values would be noticed.
    goal.Set(5, false);
    const MoxAICondition copy = goal.Clone();
    EXPECT_TRUE(copy.name.empty());
    EXPECT_EQ(copy.values, goal.values);
    EXPECT_EQ(copy.mask, goal.mask);
}

TEST(MoxAICondition, DescriptionShowsValuesWhereSpecified) {
    MoxAICondition c = C("10.1");
    c.values.set(2);  // a value without its mask bit is not part of the description
    // The result is true only where both the value and the mask bit are set: values 1011 with mask
    // 1101 give 1001, reading from atom 0.
    const auto d = c.Description();
    EXPECT_TRUE(d.test(0));
    EXPECT_FALSE(d.test(1));
    EXPECT_FALSE(d.test(2));
    EXPECT_TRUE(d.test(3));
}

TEST(MoxAICondition, NamesResolveThroughThePlannerBetweenBeginAndEndUpdate) {
    MoxAIPlanner planner;
    MoxAICondition world;
    world.BeginUpdate(planner);
    EXPECT_TRUE(world.Set("Armed", true));
    EXPECT_TRUE(world.Set("Tired", false));
    EXPECT_TRUE(world.Has("Armed"));
    // Has reports the atom's value, not whether it is specified: "Tired" was set, but to false.
    EXPECT_FALSE(world.Has("Tired"));
    // By name, GetValue gives the atom's index, registering a new name.
    EXPECT_EQ(world.GetValue("Tired"), 1);
    EXPECT_EQ(world.GetValue("Fed"), 2);
    EXPECT_FALSE(world.Has("Asleep"));  // registered as atom 3, never set
    world.EndUpdate();
    // Looking a name up with GetValue or Has takes an atom just as Set does, so the order of first
    // mention fixes the indices.
    EXPECT_EQ(planner.atoms, (std::vector<std::string>{"Armed", "Tired", "Fed", "Asleep"}));
    EXPECT_TRUE(world.GetValue(0));
    EXPECT_TRUE(world.GetMask(1));
    // "Fed" was only looked up, which registers the name in the planner but specifies nothing in
    // this condition.
    EXPECT_FALSE(world.GetMask(2));
}

TEST(MoxAICondition, ExplicitPlannerAndEnumNames) {
    MoxAIPlanner planner;
    MoxAICondition world;
    EXPECT_TRUE(world.Set(planner, "Cold", true));
    EXPECT_TRUE(world.Has(planner, "Cold"));
    EXPECT_EQ(world.GetValue(planner, "Cold"), 0);

    world.BeginUpdate(planner);
    EXPECT_TRUE(world.Set(Sense::Hungry, true));
    EXPECT_FALSE(world.Set(Sense::Unnamed, true));  // no name, no atom
    world.EndUpdate();
    // "Cold" already took atom 0, so "Hungry" gets 1 by order of registration; the enum's numeric
    // value plays no part.
    EXPECT_EQ(planner.GetAtomIndex("Hungry"), 1);
    EXPECT_TRUE(world.GetValue(1));
    EXPECT_EQ(planner.atoms.size(), 2u);
}

TEST(MoxAICondition, NamesWithoutAPlannerAreRefusedAndReported) {
    test::LogCapture log;
    MoxAICondition world("World");
    EXPECT_FALSE(world.Set("Armed", true));
    EXPECT_FALSE(world.Has("Armed"));
    // An index of -1 stands for a name that could not be resolved, as 0 is a valid atom.
    EXPECT_EQ(world.GetValue("Armed"), -1);
    EXPECT_TRUE(world.mask.none());
    EXPECT_TRUE(
        log.Has("Condition `World` has no planner to resolve the atom `Armed`", platform::LogLevel::Warning));

    MoxAIPlanner planner;
    world.BeginUpdate(planner);
    world.EndUpdate();
    EXPECT_FALSE(world.Set("Armed", true));  // EndUpdate forgot the planner
}

TEST(MoxAICondition, AThirtyThirdAtomNameCannotBeSet) {
    MoxAIPlanner planner;
    MoxAICondition world;
    // Uses up all 32 atoms, so the next new name finds no free index.
    for (int i = 0; i < MAX_ATOMS; ++i) {
        ASSERT_TRUE(world.Set(planner, "atom" + std::to_string(i), true));
    }
    EXPECT_EQ(planner.GetAtomIndex("one too many"), -1);
    EXPECT_FALSE(world.Set(planner, "one too many", true));
    EXPECT_FALSE(world.Has(planner, "one too many"));
    EXPECT_EQ(world.GetValue(planner, "one too many"), -1);
    EXPECT_EQ(planner.atoms.size(), static_cast<size_t>(MAX_ATOMS));
}

}  // namespace
}  // namespace moxwork::ai
