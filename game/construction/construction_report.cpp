// The construction fields of the state dump: every build pad, workbench, door and revealed object of
// the loaded level, whether or not it is still registered (completed pads have left the engine).
#include <vector>

#include <nlohmann/json.hpp>
#include "game/construction/auto_door_one.h"
#include "game/construction/build_place.h"
#include "game/construction/build_reveal.h"
#include "game/construction/craft_workbench.h"
#include "game/items/input_filter.h"

#include "platform/core/state_report.h"
#include "platform/core/world.h"

namespace quarrow {
namespace {

using platform::Json;

// Walks down from the world's roots rather than through the engine's node lists, which is what
// keeps completed pads in the report. The pointers are borrowed from the world and serve only
// while the report is built.
template <class T>
std::vector<T*> AllInWorld() {
    std::vector<T*> found;
    platform::World::Current().ForEachRoot([&](platform::GameObject* aRoot) {
        aRoot->GetComponentsInChildren(found, true);
        return false;
    });
    return found;
}

Json Position(const platform::Transform& aTransform) {
    const platform::Vector3 p = aTransform.position();
    return Json::array({p.x, p.y, p.z});
}

// A pad without a filter or a priced preset is still listed, with an empty thing and zeros. The
// paid amount is counted in the inventory, not taken from the label, so an overpaid pad can show a
// price of 10 and 12 paid.
Json Pads() {
    Json pads = Json::array();
    for (BuildPlace* place : AllInWorld<BuildPlace>()) {
        const InputFilter* filter = place->GetComponent<InputFilter>();
        const Inventory* inventory = place->GetComponent<Inventory>();
        const ThingPreset* preset = filter ? filter->GetPresetFirst() : nullptr;
        Json pad;
        pad["name"] = place->gameObject()->name();
        pad["position"] = Position(*place->transform());
        pad["thing"] = preset ? preset->name() : std::string();
        pad["price"] = filter ? filter->GetLimitFirst() : 0;
        pad["paid"] = preset && inventory ? inventory->GetQuantityBy(preset) : 0;
        pad["completed"] = place->IsCompleted();
        // A completed pad counts as invisible whatever IsShown says.
        pad["visible"] = place->IsShown() && !place->IsCompleted();
        pad["active"] = place->IsActive();
        pads.push_back(pad);
    }
    return pads;
}

// Stock covers the product alone, the last entry of the result; other things the bench makes are
// not counted. It is the same number CraftThingsSystem compares with the limit.
Json Workbenches() {
    Json benches = Json::array();
    for (CraftWorkbench* bench : AllInWorld<CraftWorkbench>()) {
        const ThingPreset* product = bench->Product();
        const Inventory* inventory = bench->GetComponent<Inventory>();
        Json entry;
        entry["name"] = bench->gameObject()->name();
        entry["thing"] = product ? product->name() : std::string();
        entry["stock"] = product && inventory ? inventory->GetQuantityBy(product) : 0;
        entry["limit"] = bench->limit;
        entry["crafting"] = bench->IsCrafting;
        benches.push_back(entry);
    }
    return benches;
}

// The state is written by its registered enum name; a door without a current entry reports its
// defaultState.
Json Doors() {
    Json doors = Json::array();
    for (AutoDoorOne* door : AllInWorld<AutoDoorOne>()) {
        Json entry;
        entry["name"] = door->gameObject()->name();
        entry["state"] = std::string(platform::EnumToName(door->CurrentState()));
        doors.push_back(entry);
    }
    return doors;
}

// Reveal sets its flag before the scale-in starts, so an object is reported visible from the first
// moment of its animation, and even when it has no model.
Json Reveals() {
    Json reveals = Json::array();
    for (BuildReveal* reveal : AllInWorld<BuildReveal>()) {
        Json entry;
        entry["name"] = reveal->gameObject()->name();
        entry["visible"] = reveal->IsRevealed();
        reveals.push_back(entry);
    }
    return reveals;
}

// Constructed during static initialisation, so nothing has to call it by name. Each key is written
// on every run; a level with no doors gives an empty array, not a missing field.
const platform::StateReport::Contributor kConstruction("construction", [](Json& aRoot) {
    aRoot["pads"] = Pads();
    aRoot["workbenches"] = Workbenches();
    aRoot["doors"] = Doors();
    aRoot["reveals"] = Reveals();
});

}  // namespace
}  // namespace quarrow
