#include "framework/ai/mox_ai_scenario.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/utils/a.h"
#include "framework/utils/format.h"

namespace moxwork::ai {

using nlohmann::json;
using utils::A;
using utils::Format;

namespace {
constexpr std::string_view kSender = "[MoxAIScenario]";

void RemoveUses(std::vector<MoxAIScenarioItem>& aItems, int aId) {
    std::erase_if(aItems, [aId](const MoxAIScenarioItem& aItem) { return aItem.id == aId; });
    for (MoxAIScenarioItem& item : aItems) {
        if (item.id > aId) --item.id;
    }
}

// Reads authored JSON field by field. Whatever is missing keeps its default; whatever has the wrong type
// is reported with its path and keeps its default, so one slip never loses the rest of the scenario.
class Reader {
public:
    explicit Reader(const std::string& aScenarioName) : _scenarioName(aScenarioName) {}

    void Complain(const std::string& aPath, std::string_view aExpected) const {
        A::Warning(Format("Scenario `{0}`: `{1}` should be {2}; it is ignored and the default is used.",
                          _scenarioName, aPath, aExpected),
                   kSender);
    }

    // The member, or null when it is absent.
    static const json* Member(const json& aObject, std::string_view aKey) {
        auto it = aObject.find(aKey);
        return it == aObject.end() ? nullptr : &*it;
    }

    void Read(const json& aObject, std::string_view aKey, const std::string& aPath, std::string& aOut) const {
        const json* v = Member(aObject, aKey);
        if (!v) return;
        if (v->is_string())
            aOut = v->get<std::string>();
        else
            Complain(Path(aPath, aKey), "a string");
    }

    void Read(const json& aObject, std::string_view aKey, const std::string& aPath, bool& aOut) const {
        const json* v = Member(aObject, aKey);
        if (!v) return;
        if (v->is_boolean())
            aOut = v->get<bool>();
        else
            Complain(Path(aPath, aKey), "true or false");
    }

    void Read(const json& aObject, std::string_view aKey, const std::string& aPath, int& aOut) const {
        const json* v = Member(aObject, aKey);
        if (!v) return;
        constexpr auto kMin = std::numeric_limits<int>::min();
        constexpr auto kMax = std::numeric_limits<int>::max();
        if (v->is_number_unsigned()) {
            const auto n = v->get<uint64_t>();
            if (n <= static_cast<uint64_t>(kMax)) {
                aOut = static_cast<int>(n);
                return;
            }
        } else if (v->is_number_integer()) {
            const auto n = v->get<int64_t>();
            if (n >= kMin && n <= kMax) {
                aOut = static_cast<int>(n);
                return;
            }
        }
        Complain(Path(aPath, aKey), "a whole number that fits 32 bits");
    }

    void Read(const json& aObject, std::string_view aKey, const std::string& aPath,
              platform::Vector2& aOut) const {
        const json* v = Member(aObject, aKey);
        if (!v) return;
        const json* x = nullptr;
        const json* y = nullptr;
        if (v->is_object()) {
            x = Member(*v, "x");
            y = Member(*v, "y");
        } else if (v->is_array() && v->size() == 2) {
            x = &(*v)[0];
            y = &(*v)[1];
        }
        if (x && y && x->is_number() && y->is_number()) {
            aOut = platform::Vector2(x->get<float>(), y->get<float>());
        } else {
            Complain(Path(aPath, aKey), "a position { \"x\": number, \"y\": number }");
        }
    }

    void Read(const json& aObject, std::string_view aKey, const std::string& aPath,
              std::vector<MoxAIScenarioItem>& aOut) const {
        ReadArray(aObject, aKey, aPath, aOut, [this](const json& aItem, const std::string& aItemPath) {
            MoxAIScenarioItem item;
            Read(aItem, "id", aItemPath, item.id);
            Read(aItem, "value", aItemPath, item.value);
            return item;
        });
    }

    // Reads an array of objects with aReadOne; an element that is not an object is skipped.
    template <class T, class F>
    void ReadArray(const json& aObject, std::string_view aKey, const std::string& aPath, std::vector<T>& aOut,
                   F&& aReadOne) const {
        const json* v = Member(aObject, aKey);
        if (!v) return;
        const std::string path = Path(aPath, aKey);
        if (!v->is_array()) {
            Complain(path, "an array");
            return;
        }
        aOut.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            const json& element = (*v)[i];
            const std::string elementPath = Format("{0}[{1}]", path, i);
            if (!element.is_object()) {
                Complain(elementPath, "an object");
                continue;
            }
            aOut.push_back(aReadOne(element, elementPath));
        }
    }

    static std::string Path(const std::string& aPath, std::string_view aKey) {
        std::string path = aPath;
        if (!path.empty()) path += '.';
        path += aKey;
        return path;
    }

private:
    const std::string& _scenarioName;
};

json ToJson(const platform::Vector2& aPosition) {
    return json{{"x", aPosition.x}, {"y", aPosition.y}};
}

json ToJson(const std::vector<MoxAIScenarioItem>& aItems) {
    json out = json::array();
    for (const MoxAIScenarioItem& item : aItems) {
        out.push_back(json{{"id", item.id}, {"value", item.value}});
    }
    return out;
}
}  // namespace

int MoxAIScenario::AddCondition(std::string_view aName) {
    auto& list = conditions.list;
    int id = static_cast<int>(list.size());
    const bool taken = std::any_of(list.begin(), list.end(),
                                   [id](const MoxAIScenarioConditionItem& aItem) { return aItem.id == id; });
    if (taken) {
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

void to_json(json& aJson, const MoxAIScenario& aScenario) {
    json conditionList = json::array();
    for (const auto& item : aScenario.conditions.list) {
        conditionList.push_back(json{{"id", item.id}, {"name", item.name}});
    }
    json actions = json::array();
    for (const auto& action : aScenario.actions) {
        actions.push_back(json{{"name", action.name},
                               {"isDefault", action.isDefault},
                               {"state", action.state},
                               {"cost", action.cost},
                               {"position", ToJson(action.position)},
                               {"pre", ToJson(action.pre)},
                               {"post", ToJson(action.post)}});
    }
    json goals = json::array();
    for (const auto& goal : aScenario.goals) {
        goals.push_back(json{{"name", goal.name},
                             {"isDefault", goal.isDefault},
                             {"position", ToJson(goal.position)},
                             {"conditions", ToJson(goal.conditions)}});
    }
    json worldStates = json::array();
    for (const auto& state : aScenario.worldStates) {
        worldStates.push_back(json{{"position", ToJson(state.position)},
                                   {"isAutoUpdate", state.isAutoUpdate},
                                   {"list", ToJson(state.list)}});
    }
    aJson = json{{"name", aScenario.name},
                 {"conditions", json{{"list", std::move(conditionList)}}},
                 {"actions", std::move(actions)},
                 {"goals", std::move(goals)},
                 {"worldStates", std::move(worldStates)}};
}

void from_json(const json& aJson, MoxAIScenario& aScenario) {
    aScenario = MoxAIScenario{};
    if (!aJson.is_object()) {
        A::Warning("A scenario must be a JSON object; the scenario is left empty.", kSender);
        return;
    }
    // Messages name the scenario, so its name is read first.
    const Reader reader(aScenario.name);
    reader.Read(aJson, "name", "", aScenario.name);

    if (const json* conditions = Reader::Member(aJson, "conditions")) {
        if (conditions->is_object()) {
            reader.ReadArray(*conditions, "list", "conditions", aScenario.conditions.list,
                             [&reader](const json& aItem, const std::string& aPath) {
                                 MoxAIScenarioConditionItem item;
                                 reader.Read(aItem, "id", aPath, item.id);
                                 reader.Read(aItem, "name", aPath, item.name);
                                 return item;
                             });
        } else {
            reader.Complain("conditions", "an object with a \"list\"");
        }
    }
    reader.ReadArray(aJson, "actions", "", aScenario.actions,
                     [&reader](const json& aItem, const std::string& aPath) {
                         MoxAIScenarioAction action;
                         reader.Read(aItem, "name", aPath, action.name);
                         reader.Read(aItem, "isDefault", aPath, action.isDefault);
                         reader.Read(aItem, "state", aPath, action.state);
                         reader.Read(aItem, "cost", aPath, action.cost);
                         reader.Read(aItem, "position", aPath, action.position);
                         reader.Read(aItem, "pre", aPath, action.pre);
                         reader.Read(aItem, "post", aPath, action.post);
                         return action;
                     });
    reader.ReadArray(aJson, "goals", "", aScenario.goals,
                     [&reader](const json& aItem, const std::string& aPath) {
                         MoxAIScenarioGoal goal;
                         reader.Read(aItem, "name", aPath, goal.name);
                         reader.Read(aItem, "isDefault", aPath, goal.isDefault);
                         reader.Read(aItem, "position", aPath, goal.position);
                         reader.Read(aItem, "conditions", aPath, goal.conditions);
                         return goal;
                     });
    reader.ReadArray(aJson, "worldStates", "", aScenario.worldStates,
                     [&reader](const json& aItem, const std::string& aPath) {
                         MoxAIWorldState state;
                         reader.Read(aItem, "position", aPath, state.position);
                         reader.Read(aItem, "isAutoUpdate", aPath, state.isAutoUpdate);
                         reader.Read(aItem, "list", aPath, state.list);
                         return state;
                     });
}

}  // namespace moxwork::ai
