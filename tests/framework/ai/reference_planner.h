/*
 * Runs a best-first search from the current world towards a goal. The open node with the lowest
 * sum of cost and heuristic is closed, and each action whose precondition it meets gives a
 * successor. Nodes hold their parent's world instead of a pointer, so the steps are recovered by
 * looking those worlds up in the closed list. When the open list runs dry, the result is a failure
 * that still carries the steps to the last node closed.
 */
#pragma once
// The plan search written out as plainly as possible: lists scanned front to back, nodes found by
// linear search, no limits. Slow, but easy to check by eye; the planner's indexed search must give the
// same plans on every scenario small enough for this one to finish.

#include <string>
#include <vector>

#include "framework/ai/mox_ai_planner.h"

namespace moxwork::ai::test {

struct ReferenceResult {
    bool isSuccess = false;
    std::vector<std::string> actions;
};

inline ReferenceResult ReferencePlan(const std::vector<MoxAIAction>& aActions, const MoxAICondition& aCurrent,
                                     const MoxAICondition& aGoal) {
    std::vector<MoxAINode> open;
    std::vector<MoxAINode> closed;
    MoxAINode start;
    start.world = aCurrent.Clone();
    start.heuristic = start.sum = aCurrent.Heuristic(aGoal);
    open.push_back(start);

    auto reconstruct = [&](const MoxAINode& aNode) {
        std::vector<std::string> steps;
        const MoxAINode* node = &aNode;
        while (node && node->parent) {
            steps.insert(steps.begin(), std::string(node->action));
            const int at = MoxAIPlanner::FindEqual(closed, *node->parent);
            // A parent no longer in the closed list is replaced by the first closed node, the same
            // rule the planner's ReconstructPlan follows.
            node = at >= 0 ? &closed[static_cast<size_t>(at)] : (closed.empty() ? nullptr : &closed.front());
        }
        return steps;
    };

    MoxAINode last;
    while (!open.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i) {
            // The strict comparison lets the earliest of several equal sums win. Ties decide which
            // plan comes out, so this must agree with the planner.
            if (open[i].sum < open[best].sum) best = i;
        }
        // A copy is needed, because the erase below and the later push_back would invalidate a
        // reference into the list.
        MoxAINode node = open[best];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
        last = node;
        if (node.world.Match(aGoal)) return {true, reconstruct(node)};
        closed.push_back(node);
        for (const MoxAIAction& action : aActions) {
            if (!action.pre.Match(node.world)) continue;
            const int cost = node.cost + action.cost;
            MoxAICondition next = node.world.Clone();
            next.Act(action.post);
            int o = MoxAIPlanner::FindEqual(open, next);
            int c = MoxAIPlanner::FindEqual(closed, next);
            // Only a strictly cheaper way replaces a known node: with 5 on the list, a cost of 3
            // takes its place and another 5 is dropped.
            if (o >= 0 && cost < open[static_cast<size_t>(o)].cost) {
                open.erase(open.begin() + o);
                o = -1;
            }
            if (c >= 0 && cost < closed[static_cast<size_t>(c)].cost) {
                closed.erase(closed.begin() + c);
                c = -1;
            }
            if (o == -1 && c == -1) {
                MoxAINode added;
                added.world = next;
                added.cost = cost;
                added.heuristic = next.Heuristic(aGoal);
                added.sum = cost + added.heuristic;
                added.action = action.name;
                added.parent = node.world;
                open.push_back(added);
            }
        }
    }
    return {false, reconstruct(last)};
}

}  // namespace moxwork::ai::test
