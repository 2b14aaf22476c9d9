/*
 * Gathers a snapshot of the running game into one JSON object and writes it to a file. DumpState
 * takes the level, the scenarios, the screens and the player from helpers, reads saves, node
 * counts and log counters itself, and then lets StateReport add to the result. Absent pieces
 * become plain values instead of errors: without a level manager the index is -1, without a menu
 * the screen list is empty, and without a player the entry is null. The engine must still have its
 * root scenario when this runs.
 */
#include "game/boot/state_dump.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/core/mox_engine.h"
#include "framework/utils/type_name.h"
#include "game/items/inventory.h"
#include "game/shell/i_controller.h"
#include "game/shell/level_manager.h"
#include "game/shell/menu.h"
#include "game/shell/save_box.h"
#include "game/shell/save_service.h"
#include "platform/core/log.h"
#include "platform/core/state_report.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace quarrow {
namespace {

using platform::Json;

// The standard leaves the text of type_info::name open, and GCC and Clang return a mangled form,
// hence the pass through Readable first.
std::string TypeName(const std::type_info& aType) {
    return moxwork::utils::TypeName::Unqualified(moxwork::utils::TypeName::Readable(aType.name()));
}

// A scenario goes by its own Name. For other systems, typeid on the dereferenced pointer yields
// the actual class, not ISystem.
std::string SystemName(moxwork::core::ISystem* aSystem) {
    if (auto* scenario = dynamic_cast<moxwork::core::MoxBaseScenario*>(aSystem)) return scenario->Name;
    return TypeName(typeid(*aSystem));
}

// A scenario's members in the order its passes run them: from the last in the sorted list back.
Json Members(const moxwork::core::MoxBaseScenario& aScenario, bool aNested) {
    Json list = Json::array();
    const auto& systems = aScenario.Systems();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        Json entry;
        entry["name"] = SystemName(it->System);
        entry["priority"] = it->Priority;
        // Nesting stops after one level: a scenario inside a child scenario shows up by name,
        // without its own systems.
        if (aNested) {
            if (auto* child = dynamic_cast<moxwork::core::MoxBaseScenario*>(it->System)) {
                Json inner = Json::array();
                const auto& childSystems = child->Systems();
                for (auto c = childSystems.rbegin(); c != childSystems.rend(); ++c)
                    inner.push_back(SystemName(c->System));
                entry["systems"] = inner;
            }
        }
        list.push_back(entry);
    }
    return list;
}

Json Level() {
    Json level;
    LevelManager* manager = platform::World::Current().FindObjectOfType<LevelManager>(true);
    const std::string scene =
        manager && manager->Loader() ? manager->Loader()->CurrentScene() : std::string();
    int index = -1;
    if (manager && manager->levelsPreset) {
        const auto& levels = manager->levelsPreset->levels;
        // The scan does not stop at a match, so the last entry wins: with scenes A, B, A and A
        // loaded, the index is 2. With no match it stays -1.
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].sceneName == scene) index = static_cast<int>(i);
        }
    }
    level["scene"] = scene;
    level["index"] = index;
    level["loaded"] = manager ? manager->IsLevelLoaded() : false;
    return level;
}

Json Screens() {
    Json screens = Json::array();
    if (Menu* menu = moxwork::core::MoxEngine::Get<Menu>()) {
        for (IController* c : menu->Controllers()) {
            Json entry;
            entry["type"] = TypeName(typeid(*c));
            entry["active"] = c->IsViewActive();
            // What is on screen: a stand-in without a view never is.
            entry["view"] = c->HasView() && c->IsViewActive();
            screens.push_back(entry);
        }
    }
    return screens;
}

Json Player() {
    platform::GameObject* player = platform::World::Current().FindWithTag("Player");
    // Becomes a JSON null, so a reader can tell a missing player from one with an empty inventory.
    if (!player) return nullptr;
    Json out;
    const platform::Vector3 p = player->transform()->position();
    out["name"] = player->name();
    out["position"] = {p.x, p.y, p.z};
    Json items = Json::array();
    // The inventory may sit on the player object or on one of its ancestors. An item without a
    // preset keeps its place in the list under an empty name.
    if (auto* inventory = player->GetComponentInParent<Inventory>()) {
        for (const auto& e : inventory->items) {
            Json item;
            item["name"] = e->preset ? e->preset->name() : std::string();
            item["quantity"] = e->quantity;
            items.push_back(item);
        }
    }
    out["inventory"] = items;
    return out;
}

}  // namespace

Json DumpState() {
    Json s;
    s["frame"] = platform::Time::frameCount();
    s["time"] = platform::Time::time();
    s["level"] = Level();
    s["scenarios"] = Members(*moxwork::core::MoxEngine::Scenario(), true);
    s["screens"] = Screens();
    SaveBox box = SaveBoxLoader::Load();
    Json boxJson;
    // Driven by the declared fields of SaveBox, so a field declared there later reaches the dump
    // without a change here.
    platform::WriteFieldSet(platform::FieldsOf<SaveBox>(), &box, boxJson, platform::FieldContext::Default());
    s["saveBox"] = boxJson;
    // Kept as the stored text, not parsed into JSON; an absent key gives an empty string.
    s["worldSave"] = platform::Prefs::Shared().GetString(SaveService::kKey, "");
    s["entities"] = moxwork::core::MoxEngine::Entities().size();
    Json nodes = Json::object();
    for (moxwork::core::IFamily* f : moxwork::core::MoxEngine::Families())
        nodes[f->NodeTypeName()] = f->NodeCount();
    s["nodes"] = nodes;
    s["log"] = {{"warnings", platform::log::Count(platform::LogLevel::Warning)},
                {"errors", platform::log::Count(platform::LogLevel::Error)},
                {"assertions", platform::log::Count(platform::LogLevel::Assert)}};
    s["player"] = Player();
    platform::StateReport::AddTo(s);
    return s;
}

bool WriteStateDump(const std::string& aPath, std::string& aError) {
    // Opened before the state is gathered, so a bad path fails early. Opening also empties an
    // existing file.
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        aError = "cannot write the state dump to '" + aPath + "'";
        return false;
    }
    out << DumpState().dump(2) << "\n";
    // Buffered output may reach the disk only on closing, so the stream is closed before its state
    // is tested; the destructor would not report such a failure.
    out.close();
    if (!out) {
        aError = "writing the state dump to '" + aPath + "' failed";
        return false;
    }
    return true;
}

}  // namespace quarrow
