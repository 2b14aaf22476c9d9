// Authoring operations on scenarios and their authored (asset) form.
#include "framework/ai/mox_ai_scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/prefab.h"
#include "tests/framework/ai/agent_test_support.h"
#include "tests/framework/ai/log_capture.h"

namespace moxwork::ai {
namespace {

using Items = std::vector<MoxAIScenarioItem>;

// Conditions A, B, C and D (ids 0 to 3) used everywhere: by an action, a goal and a world state.
std::unique_ptr<MoxAIScenario> FourConditions() {
    auto made = std::make_unique<MoxAIScenario>();
    MoxAIScenario& s = *made;
    s.SetName("Yard");
    for (const char* n : {"A", "B", "C", "D"}) {
        s.AddCondition(n);
    }
    // The uses are spread so that each removal below touches a different set: A is in pre, B in
    // pre and post, C in pre and the goal, D in post and the goal. The world state names all four.
    MoxAIScenarioAction action;
    action.name = "Act";
    action.pre = {{0, true}, {1, false}, {2, true}};
    // Id 3 stands before id 1, so the expected lists below also show that a removal keeps the uses
    // in their order.
    action.post = {{3, true}, {1, true}};
    s.actions.push_back(action);
    MoxAIScenarioGoal goal;
    goal.name = "Goal";
    goal.conditions = {{2, false}, {3, true}};
    s.goals.push_back(goal);
    MoxAIWorldState world;
    world.list = {{0, false}, {1, true}, {2, false}, {3, false}};
    s.worldStates.push_back(world);
    return made;
}

// Writes each condition as name and id, for example "B#1", so that one comparison checks order,
// names and numbering together.
std::vector<std::string> Names(const MoxAIScenario& aScenario) {
    std::vector<std::string> names;
    for (const auto& item : aScenario.conditions.list) {
        names.push_back(item.name + "#" + std::to_string(item.id));
    }
    return names;
}

TEST(MoxAIScenario, AddConditionNumbersByCount) {
    MoxAIScenario s;
    EXPECT_EQ(s.AddCondition("A"), 0);
    EXPECT_EQ(s.AddCondition("B"), 1);
    EXPECT_EQ(s.AddCondition("C"), 2);
    EXPECT_EQ(Names(s), (std::vector<std::string>{"A#0", "B#1", "C#2"}));
}

TEST(MoxAIScenario, AddConditionNeverReusesAnIdInUse) {
    MoxAIScenario s;
    // The next id would normally be the count, here 2, but C holds that id already. D therefore
    // gets 3, and the gap at 1 stays open.
    s.conditions.list = {{0, "A"}, {2, "C"}};  // hand-edited: the count (2) is taken
    EXPECT_EQ(s.AddCondition("D"), 3);
    EXPECT_EQ(Names(s), (std::vector<std::string>{"A#0", "C#2", "D#3"}));
}

TEST(MoxAIScenario, RemoveConditionAtDropsItsUsesAndRenumbersTheRest) {
    // The position to remove, then the conditions and the uses that must be left afterwards.
    struct Case {
        int index;
        std::vector<std::string> names;
        Items pre, post, goal, world;
    };
    // Uses of the removed id disappear and each higher id drops by one. With A (id 0) removed,
    // post goes from ids 3 and 1 to 2 and 0; pre loses its first entry and its ids 1 and 2 become
    // 0 and 1. Values stay with their conditions. Removing D, the last one, renumbers nothing.
    const std::vector<Case> cases = {
        {0,
         {"B#0", "C#1", "D#2"},
         {{0, false}, {1, true}},
         {{2, true}, {0, true}},
         {{1, false}, {2, true}},
         {{0, true}, {1, false}, {2, false}}},
        {1,
         {"A#0", "C#1", "D#2"},
         {{0, true}, {1, true}},
         {{2, true}},
         {{1, false}, {2, true}},
         {{0, false}, {1, false}, {2, false}}},
        {3,
         {"A#0", "B#1", "C#2"},
         {{0, true}, {1, false}, {2, true}},
         {{1, true}},
         {{2, false}},
         {{0, false}, {1, true}, {2, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Removal changes the scenario, so each case starts from a newly built one.
        auto made = FourConditions();
        MoxAIScenario& s = *made;
        s.RemoveConditionAt(c.index);
        EXPECT_EQ(Names(s), c.names);
        EXPECT_EQ(s.actions[0].pre, c.pre);
        EXPECT_EQ(s.actions[0].post, c.post);
        EXPECT_EQ(s.goals[0].conditions, c.goal);
        EXPECT_EQ(s.worldStates[0].list, c.world);
    }
}

TEST(MoxAIScenario, RemoveConditionAtOutsideTheListChangesNothing) {
    // One below the first index, one past the last of the four conditions, and one far beyond it.
    for (int index : {-1, 4, 100}) {
        SCOPED_TRACE(index);
        auto s = FourConditions();
        s->RemoveConditionAt(index);
        EXPECT_EQ(*s, *FourConditions());
    }
}

TEST(MoxAIScenario, RemoveConditionAtGoesByTheConditionsIdWhenIdsAreOutOfOrder) {
    MoxAIScenario s;
    s.conditions.list = {{1, "B"}, {0, "A"}};
    MoxAIScenarioAction action;
    // Position and id disagree on purpose: position 0 holds id 1. Code that took the position for
    // the id would drop the use {0, true}, which belongs to A.
    action.pre = {{0, true}, {1, false}};
    s.actions.push_back(action);
    s.RemoveConditionAt(0);  // B, id 1
    EXPECT_EQ(Names(s), (std::vector<std::string>{"A#0"}));
    EXPECT_EQ(s.actions[0].pre, (Items{{0, true}}));  // A's use is kept
}

// Scenarios are data assets: read from text as the asset system reads their files.
class MoxAIScenarioAsset : public test::AssetRootTest {
protected:
    // Gives null both when the text yields no asset and when the asset is of another type. The
    // default path matters to tests that compare names, since an asset is named after the last
    // part of its path.
    static std::unique_ptr<MoxAIScenario> Read(std::string_view aText, std::string_view aPath = "AI/Yard") {
        std::unique_ptr<platform::DataAsset> asset = platform::Resources::ReadAssetText(aPath, aText);
        // The type is checked before ownership is given up, so an asset of another type is still
        // destroyed by the first pointer.
        if (!dynamic_cast<MoxAIScenario*>(asset.get())) return nullptr;
        // From release to the new unique_ptr nothing else owns the object. The static cast relies
        // on the check above.
        return std::unique_ptr<MoxAIScenario>(static_cast<MoxAIScenario*>(asset.release()));
    }
};

TEST_F(MoxAIScenarioAsset, LoadsByResourcePathWithItsNameFromThePath) {
    test::LogCapture log;
    auto* yard = platform::Resources::Load<MoxAIScenario>("AI/Yard");
    ASSERT_NE(yard, nullptr);
    // A broken field is reported and defaulted without failing the load, so a non-null result
    // alone would not show that the file was read in full.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.All();
    EXPECT_EQ(yard->name(), "Yard");
    EXPECT_EQ(yard->conditions.list.size(), 5u);
    // The lines below index up to element 5, so a shorter list has to end the test here.
    ASSERT_EQ(yard->actions.size(), 6u);
    EXPECT_TRUE(yard->actions[0].isDefault);
    EXPECT_EQ(yard->actions[0].state.name(), "Idle");
    // Two actions naming the same template get the same prefab.
    EXPECT_EQ(yard->actions[5].state, yard->actions[0].state);
    EXPECT_EQ(yard->actions[2].pre, (Items{{0, true}, {1, false}, {3, false}}));
    EXPECT_EQ(yard->goals[1].name, "Stay");
    EXPECT_EQ(yard->worldStates[0].position, platform::Vector2(0.0f, 120.0f));
}

TEST_F(MoxAIScenarioAsset, RoundTripKeepsEverything) {
    auto s = FourConditions();
    // These fields are given values of their own after FourConditions, because a field lost in
    // writing or reading would come back as its default and go unnoticed if it had never been
    // changed.
    s->actions[0].isDefault = true;
    s->actions[0].state =
        platform::Template(platform::Resources::Load<platform::Prefab>("AI/States/TakeKey"));
    // If the prefab did not load, the template would be empty, and an empty template surviving the
    // round trip would prove nothing.
    ASSERT_TRUE(s->actions[0].state);
    s->actions[0].cost = 7;
    // Fractions such as 12.5 are exact in binary floating point, so the positions can be compared
    // for equality after passing through text.
    s->actions[0].position = {12.5f, -3.0f};
    s->goals[0].isDefault = true;
    s->goals[0].position = {1.0f, 2.0f};
    s->worldStates[0].isAutoUpdate = true;
    s->worldStates[0].position = {-4.0f, 8.0f};

    platform::Json data;
    platform::WriteFields(*s, data);
    // The type entry names the class to create, so it has to be present before the text is read
    // back.
    data["type"] = "MoxAIScenario";
    auto back = Read(data.dump(2));
    ASSERT_NE(back, nullptr);
    // Read uses the path "AI/Yard", which gives the name "Yard" that FourConditions sets, so the
    // names agree as well.
    EXPECT_EQ(*back, *s);
    // Comparing the objects would not notice a change of format made in both writing and reading.
    // These lines hold the stored form itself: conditions nested under a list, a template as its
    // resource path, a position as an array.
    EXPECT_EQ(data["conditions"]["list"][1]["name"], "B");
    EXPECT_EQ(data["actions"][0]["pre"][0]["id"], 0);
    EXPECT_EQ(data["actions"][0]["state"], "AI/States/TakeKey");
    EXPECT_EQ(data["actions"][0]["position"][0], 12.5);
}

TEST_F(MoxAIScenarioAsset, MissingFieldsTakeTheirDefaults) {
    test::LogCapture log;
    const auto s =
        Read(R"({ "type": "MoxAIScenario", "actions": [ {} ], "goals": [ {} ], "worldStates": [ {} ] })");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->actions.size(), 1u);
    EXPECT_EQ(s->actions[0], MoxAIScenarioAction{});
    // Comparing with a default-constructed action accepts whatever the defaults are; the literal
    // values here pin them down.
    EXPECT_EQ(s->actions[0].name, "<Unnamed>");
    // A scenario action starts at cost 0, unlike an action made by the planner's GetAction, which
    // starts at 1.
    EXPECT_EQ(s->actions[0].cost, 0);
    EXPECT_FALSE(s->actions[0].state);
    EXPECT_EQ(s->goals[0].name, "<Unnamed>");
    EXPECT_EQ(s->worldStates[0], MoxAIWorldState{});
    EXPECT_TRUE(s->conditions.list.empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.All();
}

TEST_F(MoxAIScenarioAsset, PositionsArePairs) {
    const auto s = Read(R"({ "type": "MoxAIScenario", "goals": [ { "position": [3, 4.5] } ] })");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->goals[0].position, platform::Vector2(3.0f, 4.5f));
}

// Each broken field is reported by its path and keeps its default; the rest still loads.
TEST_F(MoxAIScenarioAsset, BrokenFieldsAreReportedAndDefaulted) {
    // The expected path includes its quotes, so a message about 'conditions.list' cannot pass for
    // one about 'conditions'.
    struct Case {
        const char* json;
        const char* path;
    };
    // A cost must be a whole number that fits the field: 1.5 is refused, and so are 3000000000 and
    // -3000000000, which lie outside the 32-bit range of -2147483648 to 2147483647. A position
    // must have exactly two numbers, and a state must name a prefab that can be loaded.
    for (const Case& c : {
             Case{R"({"name": 5})", "'name'"},
             Case{R"({"conditions": [ {"id": 0, "name": "A"} ]})", "'conditions'"},
             Case{R"({"conditions": {"list": 3}})", "'conditions.list'"},
             Case{R"({"conditions": {"list": [ {"id": "zero", "name": "A"} ]}})", "'conditions.list[0].id'"},
             Case{R"({"conditions": {"list": [ 7 ]}})", "'conditions.list[0]'"},
             Case{R"({"actions": {"name": "Walk"}})", "'actions'"},
             Case{R"({"actions": [ {"name": "Walk", "cost": "cheap"} ]})", "'actions[0].cost'"},
             Case{R"({"actions": [ {"name": "Walk", "cost": 1.5} ]})", "'actions[0].cost'"},
             Case{R"({"actions": [ {"name": "Walk", "cost": 3000000000} ]})", "'actions[0].cost'"},
             Case{R"({"actions": [ {"name": "Walk", "cost": -3000000000} ]})", "'actions[0].cost'"},
             Case{R"({"actions": [ {"name": "Walk", "isDefault": 1} ]})", "'actions[0].isDefault'"},
             Case{R"({"actions": [ {"name": "Walk", "state": 5} ]})", "'actions[0].state'"},
             Case{R"({"actions": [ {"name": "Walk", "state": "AI/States/Missing"} ]})", "'actions[0].state'"},
             Case{R"({"actions": [ {"name": "Walk", "state": "/Stage/Guard"} ]})", "'actions[0].state'"},
             Case{R"({"actions": [ {"name": "Walk", "position": {"x": 1}} ]})", "'actions[0].position'"},
             Case{R"({"actions": [ {"name": "Walk", "position": [1, 2, 3]} ]})", "'actions[0].position'"},
             Case{R"({"actions": [ {"name": "Walk", "pre": [ {"id": 0, "value": "yes"} ]} ]})",
                  "'actions[0].pre[0].value'"},
             Case{R"({"goals": [ {"name": "Rest", "conditions": {"id": 0}} ]})", "'goals[0].conditions'"},
             Case{R"({"worldStates": [ {"isAutoUpdate": "no"} ]})", "'worldStates[0].isAutoUpdate'"},
         }) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps an error from an earlier one from satisfying the
        // check.
        test::LogCapture log;
        nlohmann::ordered_json data = nlohmann::ordered_json::parse(c.json);
        // ordered_json keeps keys in the order they were added, so the type comes last in the text
        // and the reader must find it there.
        data["type"] = "MoxAIScenario";
        const auto s = Read(data.dump());
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(log.Has(c.path, platform::LogLevel::Error)) << log.All();
        // The list is empty when the case breaks something else or when "actions" is itself not an
        // array, and then there is no element to look at.
        if (!s->actions.empty()) {
            EXPECT_EQ(s->actions[0].name, "Walk");  // the good fields next to the broken one are kept
            EXPECT_EQ(s->actions[0].cost, 0);
            EXPECT_FALSE(s->actions[0].isDefault);
            EXPECT_FALSE(s->actions[0].state);
        }
    }
}

TEST_F(MoxAIScenarioAsset, TextThatIsNotAnObjectGivesNoScenario) {
    // Each text is valid JSON, so the refusal comes from the kind of value and not from its
    // syntax.
    for (const char* text : {"[]", "42", "\"scenario\"", "null"}) {
        SCOPED_TRACE(text);
        test::LogCapture log;
        EXPECT_EQ(Read(text), nullptr);
        EXPECT_TRUE(log.Has("a data asset is a JSON object", platform::LogLevel::Error)) << log.All();
    }
}

}  // namespace
}  // namespace moxwork::ai
