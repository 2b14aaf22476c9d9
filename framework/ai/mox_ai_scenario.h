#pragma once
// MoxAIScenario: the authored data a planner is filled from (MoxAIPlanner::LoadScenario): the named
// conditions (atoms), the actions with their preconditions and effects, the goals, and world states
// kept as an authoring aid.
//
// Items refer to conditions by `id`, not by position, so that a condition can be renamed without
// touching its uses. A scenario is a data asset, "<path>.asset.json" under the asset root, loaded with
// Resources::Load<MoxAIScenario>("AI/guard"); its name is the last part of its path:
//
//   {
//     "type": "MoxAIScenario",
//     "conditions": { "list": [ { "id": 0, "name": "HasKey" }, { "id": 1, "name": "DoorOpen" } ] },
//     "actions": [
//       { "name": "TakeKey", "isDefault": true, "state": "AI/States/TakeKey", "cost": 1,
//         "position": [0, 0],
//         "pre": [ { "id": 0, "value": false } ], "post": [ { "id": 0, "value": true } ] }
//     ],
//     "goals": [ { "name": "Leave", "isDefault": true, "position": [0, 0],
//                  "conditions": [ { "id": 1, "value": true } ] } ],
//     "worldStates": [ { "position": [0, 0], "isAutoUpdate": false,
//                        "list": [ { "id": 0, "value": false } ] } ]
//   }
//
// An action's `state` is the template of the state object that performs it (a prefab's resource path).
// Reading is as forgiving as for every asset: a missing field keeps its default, a field of the wrong
// type is reported (naming the field) and keeps its default.

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/data_asset.h"
#include "platform/assets/template.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace moxwork::ai {

// One use of a condition: the condition `id` with the value it must have (or gets).
struct MoxAIScenarioItem {
    int id = 0;
    bool value = false;

    bool operator==(const MoxAIScenarioItem&) const = default;
    static void DeclareFields(platform::Fields<MoxAIScenarioItem>& f) {
        f.Add("id", &MoxAIScenarioItem::id);
        f.Add("value", &MoxAIScenarioItem::value);
    }
};

struct MoxAIScenarioConditionItem {
    int id = 0;
    std::string name;

    bool operator==(const MoxAIScenarioConditionItem&) const = default;
    static void DeclareFields(platform::Fields<MoxAIScenarioConditionItem>& f) {
        f.Add("id", &MoxAIScenarioConditionItem::id);
        f.Add("name", &MoxAIScenarioConditionItem::name);
    }
};

struct MoxAIScenarioCondition {
    std::vector<MoxAIScenarioConditionItem> list;

    bool operator==(const MoxAIScenarioCondition&) const = default;
    static void DeclareFields(platform::Fields<MoxAIScenarioCondition>& f) {
        f.Add("list", &MoxAIScenarioCondition::list);
    }
};

struct MoxAIScenarioAction {
    std::string name = "<Unnamed>";
    bool isDefault = false;
    // The template of the state object that performs the action.
    platform::Template state;
    int cost = 0;
    // Where the action sits in the editor's graph.
    platform::Vector2 position{0.0f, 0.0f};
    std::vector<MoxAIScenarioItem> pre;
    std::vector<MoxAIScenarioItem> post;

    bool operator==(const MoxAIScenarioAction&) const = default;
    static void DeclareFields(platform::Fields<MoxAIScenarioAction>& f) {
        f.Add("name", &MoxAIScenarioAction::name);
        f.Add("isDefault", &MoxAIScenarioAction::isDefault);
        f.Add("state", &MoxAIScenarioAction::state);
        f.Add("cost", &MoxAIScenarioAction::cost);
        f.Add("position", &MoxAIScenarioAction::position);
        f.Add("pre", &MoxAIScenarioAction::pre);
        f.Add("post", &MoxAIScenarioAction::post);
    }
};

struct MoxAIScenarioGoal {
    std::string name = "<Unnamed>";
    bool isDefault = false;
    platform::Vector2 position{0.0f, 0.0f};
    std::vector<MoxAIScenarioItem> conditions;

    bool operator==(const MoxAIScenarioGoal&) const = default;
    static void DeclareFields(platform::Fields<MoxAIScenarioGoal>& f) {
        f.Add("name", &MoxAIScenarioGoal::name);
        f.Add("isDefault", &MoxAIScenarioGoal::isDefault);
        f.Add("position", &MoxAIScenarioGoal::position);
        f.Add("conditions", &MoxAIScenarioGoal::conditions);
    }
};

// A world state drawn in the editor to try plans against; the planner never reads it.
struct MoxAIWorldState {
    platform::Vector2 position{0.0f, 0.0f};
    bool isAutoUpdate = false;
    std::vector<MoxAIScenarioItem> list;

    bool operator==(const MoxAIWorldState&) const = default;
    static void DeclareFields(platform::Fields<MoxAIWorldState>& f) {
        f.Add("position", &MoxAIWorldState::position);
        f.Add("isAutoUpdate", &MoxAIWorldState::isAutoUpdate);
        f.Add("list", &MoxAIWorldState::list);
    }
};

class MoxAIScenario : public platform::DataAsset {
    QUARROW_TYPE(MoxAIScenario, platform::DataAsset)
public:
    // The asset's name (name(), which the planner remembers) comes from its path; scenarios made in
    // code are named with SetName.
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

    // The same name and authored content (not the same asset).
    bool operator==(const MoxAIScenario& aOther) const;

    static void DeclareFields(platform::Fields<MoxAIScenario>& f) {
        f.Add("conditions", &MoxAIScenario::conditions);
        f.Add("actions", &MoxAIScenario::actions);
        f.Add("goals", &MoxAIScenario::goals);
        f.Add("worldStates", &MoxAIScenario::worldStates);
    }
};

}  // namespace moxwork::ai
