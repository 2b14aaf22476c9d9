#pragma once
// MoxAIScenario: the authored data a planner is filled from (MoxAIPlanner::LoadScenario): the named
// conditions (atoms), the actions with their preconditions and effects, the goals, and world states
// kept as an authoring aid.
//
// Items refer to conditions by `id`, not by position, so that a condition can be renamed without
// touching its uses. Scenarios are stored as human-readable JSON:
//
//   {
//     "name": "Guard",
//     "conditions": { "list": [ { "id": 0, "name": "HasKey" }, { "id": 1, "name": "DoorOpen" } ] },
//     "actions": [
//       { "name": "TakeKey", "isDefault": true, "state": "AI/States/TakeKey", "cost": 1,
//         "position": { "x": 0, "y": 0 },
//         "pre": [ { "id": 0, "value": false } ], "post": [ { "id": 0, "value": true } ] }
//     ],
//     "goals": [ { "name": "Leave", "isDefault": true, "position": { "x": 0, "y": 0 },
//                  "conditions": [ { "id": 1, "value": true } ] } ],
//     "worldStates": [ { "position": { "x": 0, "y": 0 }, "isAutoUpdate": false,
//                        "list": [ { "id": 0, "value": false } ] } ]
//   }
//
// Reading and writing go through nlohmann::json:
//
//   MoxAIScenario scenario = nlohmann::json::parse(text).get<MoxAIScenario>();
//   nlohmann::json data = scenario;
//
// Reading is forgiving, as authored data must be: a missing field takes its default; a field of the
// wrong type is logged (naming the field) and takes its default; unknown fields are ignored. A position
// may also be written as [x, y].

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace moxwork::ai {

// One use of a condition: the condition `id` with the value it must have (or gets).
struct MoxAIScenarioItem {
    int id = 0;
    bool value = false;

    bool operator==(const MoxAIScenarioItem&) const = default;
};

struct MoxAIScenarioConditionItem {
    int id = 0;
    std::string name;

    bool operator==(const MoxAIScenarioConditionItem&) const = default;
};

struct MoxAIScenarioCondition {
    std::vector<MoxAIScenarioConditionItem> list;

    bool operator==(const MoxAIScenarioCondition&) const = default;
};

struct MoxAIScenarioAction {
    std::string name = "<Unnamed>";
    bool isDefault = false;
    // Resource path of the state template that performs the action.
    std::string state;
    int cost = 0;
    // Where the action sits in the editor's graph.
    platform::Vector2 position{0.0f, 0.0f};
    std::vector<MoxAIScenarioItem> pre;
    std::vector<MoxAIScenarioItem> post;

    bool operator==(const MoxAIScenarioAction&) const = default;
};

struct MoxAIScenarioGoal {
    std::string name = "<Unnamed>";
    bool isDefault = false;
    platform::Vector2 position{0.0f, 0.0f};
    std::vector<MoxAIScenarioItem> conditions;

    bool operator==(const MoxAIScenarioGoal&) const = default;
};

// A world state drawn in the editor to try plans against; the planner never reads it.
struct MoxAIWorldState {
    platform::Vector2 position{0.0f, 0.0f};
    bool isAutoUpdate = false;
    std::vector<MoxAIScenarioItem> list;

    bool operator==(const MoxAIWorldState&) const = default;
};

class MoxAIScenario {
public:
    // The asset's name (the planner remembers which scenario it loaded).
    std::string name;
    MoxAIScenarioCondition conditions;
    std::vector<MoxAIScenarioAction> actions;
    std::vector<MoxAIScenarioGoal> goals;
    std::vector<MoxAIWorldState> worldStates;

    // Appends a condition and returns its id: the current number of conditions (or, should that id be
    // taken already, one above the highest id in use).
    int AddCondition(std::string_view aName);
    // Removes the condition at that position and every use of it; ids above it move down by one so
    // that the remaining uses keep pointing at their conditions. An index outside the list is ignored.
    void RemoveConditionAt(int aIndex);

    bool operator==(const MoxAIScenario&) const = default;
};

void to_json(nlohmann::json& aJson, const MoxAIScenario& aScenario);
void from_json(const nlohmann::json& aJson, MoxAIScenario& aScenario);

}  // namespace moxwork::ai
