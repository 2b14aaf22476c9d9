// links: moxwork_ai
// Plan search time: the smallest useful scenario as the floor, then scenarios that fill the planner's
// 32 atoms and 32 actions: a 32-step chain, a random web of actions with a reachable goal, and the same
// web with a goal nothing can reach (the search then runs until it has no states or no room left).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "framework/ai/mox_ai_planner.h"
#include "platform/core/log.h"

namespace {

using moxwork::ai::MAX_ACTIONS;
using moxwork::ai::MAX_ATOMS;
using moxwork::ai::MoxAICondition;
using moxwork::ai::MoxAIPlan;
using moxwork::ai::MoxAIPlanner;

std::string Atom(int aIndex) {
    return "Atom" + std::to_string(aIndex);
}
std::string Action(int aIndex) {
    return "Action" + std::to_string(aIndex);
}

void Run(benchmark::State& aState, MoxAIPlanner& aPlanner, const MoxAICondition& aStart,
         const MoxAICondition& aGoal) {
    MoxAIPlan plan;
    aPlanner.MakePlan(plan, aStart, aGoal);  // warm-up
    for (auto _ : aState) {
        aPlanner.MakePlan(plan, aStart, aGoal);
        benchmark::DoNotOptimize(plan.Count());
    }
    aState.counters["steps"] = plan.Count();
    aState.counters["nodes"] = aPlanner.LastNodeCount();
    aState.counters["success"] = plan.isSuccess ? 1 : 0;
}

// Two atoms, two actions, a two-step plan.
void BM_Trivial(benchmark::State& aState) {
    MoxAIPlanner planner;
    planner.Pre("X", "A", false);
    planner.Post("X", "A", true);
    planner.Pre("Y", "A", true);
    planner.Post("Y", "B", true);
    MoxAICondition start;
    start.Set(planner, "A", false);
    start.Set(planner, "B", false);
    MoxAICondition goal;
    goal.Set(planner, "B", true);
    Run(aState, planner, start, goal);
}
BENCHMARK(BM_Trivial);

// Action i needs atom i-1 and sets atom i: the plan is all 32 actions.
void BM_Chain32(benchmark::State& aState) {
    MoxAIPlanner planner;
    MoxAICondition start;
    for (int i = 0; i < MAX_ACTIONS; ++i) {
        if (i > 0) planner.Pre(Action(i), Atom(i - 1), true);
        planner.Post(Action(i), Atom(i), true);
        start.Set(planner, Atom(i), false);
    }
    MoxAICondition goal;
    goal.Set(planner, Atom(MAX_ATOMS - 1), true);
    Run(aState, planner, start, goal);
}
BENCHMARK(BM_Chain32);

// 32 actions over 32 atoms, each needing two atoms and setting three, costs 1 to 4, none touching the
// last atom. The reachable goal is six atoms of the state after ten applicable steps from the start.
struct Web {
    MoxAIPlanner planner;
    MoxAICondition start;
    MoxAICondition reachable;
    MoxAICondition unreachable;

    Web() {
        std::mt19937 random(7u);
        auto below = [&](int aBound) { return static_cast<int>(random() % static_cast<uint32_t>(aBound)); };
        for (int i = 0; i < MAX_ATOMS; ++i) {
            start.Set(planner, Atom(i), false);
        }
        for (int a = 0; a < MAX_ACTIONS; ++a) {
            for (int k = 0; k < 2; ++k) {
                planner.Pre(Action(a), Atom(below(MAX_ATOMS - 1)), below(2) == 1);
            }
            for (int k = 0; k < 3; ++k) {
                planner.Post(Action(a), Atom(below(MAX_ATOMS - 1)), below(2) == 1);
            }
            planner.SetCost(Action(a), 1 + below(4));
        }
        MoxAICondition world = start.Clone();
        for (int step = 0; step < 10; ++step) {
            std::vector<const moxwork::ai::MoxAIAction*> possible;
            planner.GetPossibleTransitions(world, possible);
            if (possible.empty()) break;
            world.Act(possible[static_cast<size_t>(below(static_cast<int>(possible.size())))]->post);
        }
        for (int i = 0, picked = 0; i < MAX_ATOMS - 1 && picked < 6; ++i) {
            if (world.GetValue(i) != start.GetValue(i) || below(4) == 0) {
                reachable.Set(i, world.GetValue(i));
                ++picked;
            }
        }
        reachable.name = "Reachable";
        unreachable = reachable.Clone();
        unreachable.name = "Unreachable";
        unreachable.Set(MAX_ATOMS - 1, true);
    }
};

void BM_Web32Reachable(benchmark::State& aState) {
    Web web;
    Run(aState, web.planner, web.start, web.reachable);
}
BENCHMARK(BM_Web32Reachable);

void BM_Web32Unreachable(benchmark::State& aState) {
    // The planner rightly warns that it ran out of room; once per run is noise here.
    platform::log::SetConsoleQuiet(true);
    Web web;
    Run(aState, web.planner, web.start, web.unreachable);
}
BENCHMARK(BM_Web32Unreachable);

}  // namespace

BENCHMARK_MAIN();
