// The items' part of the state dump: every resource object of the level, the loot lying on the ground
// and the things in the air.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
#include "game/items/magnet.h"
#include "game/items/things_db.h"
#include "game/items/visual_state.h"
#include "platform/assets/resources.h"
#include "platform/core/state_report.h"
#include "platform/core/world.h"

namespace quarrow {
namespace {

platform::Json Resources() {
    platform::Json list = platform::Json::array();
    std::vector<VisualState*> states;
    platform::World::Current().ForEachRoot([&](platform::GameObject* aRoot) {
        aRoot->GetComponentsInChildren<VisualState>(states, true);
        return false;
    });
    for (const VisualState* v : states) {
        const platform::GameObject* object = v->gameObject();
        const Health* health = v->GetComponent<Health>();
        const platform::Vector3 p = object->transform()->position();
        platform::Json entry;
        entry["name"] = object->name();
        entry["kind"] = v->kind.empty() ? object->name() : v->kind;
        entry["position"] = {p.x, p.y, p.z};
        entry["health"] = health ? health->Value() : 0.0f;
        entry["maxHealth"] = health ? health->Total : 0.0f;
        entry["stage"] = v->PrevFrame;
        entry["alive"] = !v->IsFinished && object->activeInHierarchy();
        list.push_back(entry);
    }
    return list;
}

// Pick-ups in the engine that no magnet has taken yet.
int LyingPickups() {
    int n = 0;
    for (const MagnetableNode* node : *moxwork::core::MoxEngine::GetNodes<MagnetableNode>()) {
        if (node->magnetable->isAvail && !node->collectable->IsPaused) ++n;
    }
    return n;
}

// Flying copies out of their pools (the pools named by the things' flying-copy templates).
int Flights() {
    const ThingsDB* db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
    if (!db) return 0;
    int n = 0;
    std::vector<std::string> seen;
    for (const auto& ref : db->things) {
        const ThingPreset* preset = ref.Get();
        if (!preset) continue;
        const std::string& pool = preset->playroom.effect.name();
        if (pool.empty() || std::find(seen.begin(), seen.end(), pool) != seen.end()) continue;
        seen.push_back(pool);
        if (const auto* c = moxwork::pools::MoxPool::GetContainer(pool))
            n += c->GrowCount - c->AvailableCount();
    }
    return n;
}

const platform::StateReport::Contributor kItems("items", [](platform::Json& aRoot) {
    aRoot["resources"] = Resources();
    aRoot["pickups"] = LyingPickups();
    aRoot["flights"] = Flights();
});

}  // namespace
}  // namespace quarrow
