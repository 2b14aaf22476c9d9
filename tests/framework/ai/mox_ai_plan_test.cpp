/*
 * Checks MoxAIPlan as a reusable list of step names with a success flag. Add appends a step and
 * Insert puts one in front, while Reset empties the list but keeps the strings' storage for the
 * next fill. Reading must therefore go by the step count and not by the storage that is left.
 */
#include "framework/ai/mox_ai_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ai/plan_text.h"
#include "tests/support/alloc_counter.h"

namespace moxwork::ai {
namespace {

TEST(MoxAIPlan, InsertPutsStepsInFront) {
    MoxAIPlan plan;
    plan.Insert("Third");
    plan.Insert("Second");
    plan.Insert("First");
    EXPECT_EQ(plan.Count(), 3);
    EXPECT_EQ(test::StepsOf(plan), (std::vector<std::string>{"First", "Second", "Third"}));
    plan.Add("Fourth");
    EXPECT_EQ(plan[3], "Fourth");
}

TEST(MoxAIPlan, IndexOutsideThePlanGivesTheEmptyString) {
    MoxAIPlan plan;
    plan.Add("Only");
    EXPECT_EQ(plan[0], "Only");
    EXPECT_EQ(plan[-1], "");
    EXPECT_EQ(plan[1], "");
    plan.Reset();
    EXPECT_EQ(plan[0], "");  // the spare storage is not a step
}

TEST(MoxAIPlan, ResetForgetsStepsAndSuccess) {
    MoxAIPlan plan;
    plan.isSuccess = true;
    plan.Add("A");
    plan.Reset();
    EXPECT_EQ(plan.Count(), 0);
    EXPECT_FALSE(plan.isSuccess);
    plan.Insert("B");
    EXPECT_EQ(test::StepsOf(plan), (std::vector<std::string>{"B"}));
}

TEST(MoxAIPlan, RefillingAWarmPlanAllocatesNothing) {
    // Long names, so that copying one into a string without enough capacity would show up as an
    // allocation.
    const std::vector<std::string> names = {"WalkToTheFarCornerOfTheYard", "PickUpTheHeavyToolbox",
                                            "CarryItBackToTheWorkshop"};
    MoxAIPlan plan;
    // Warms the plan up before counting starts, so that its list and strings have grown to the
    // sizes needed.
    for (int round = 0; round < 3; ++round) {
        plan.Reset();
        for (const auto& n : names) {
            plan.Insert(n);
        }
    }
    quarrow::test::AllocationCounter counter;
    for (int round = 0; round < 10; ++round) {
        // Both ways of filling are measured, since each must reuse the spare strings.
        plan.Reset();
        for (const auto& n : names) {
            plan.Add(n);
        }
        plan.Reset();
        for (const auto& n : names) {
            plan.Insert(n);
        }
    }
    EXPECT_EQ(counter.Count(), 0);
    // The last fill used Insert, so the name inserted last stands first.
    EXPECT_EQ(plan[0], names[2]);
}

}  // namespace
}  // namespace moxwork::ai
