// The items' part of the state dump: every resource object of the level, the loot lying on the ground
// and the flying copies in the air.
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/core/mox_engine.h"
#include "game/items/magnet.h"
#include "game/items/thing_move_animation.h"
#include "game/items/visual_state.h"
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

const platform::StateReport::Contributor kItems("items", [](platform::Json& aRoot) {
    aRoot["resources"] = Resources();
    aRoot["pickups"] = LyingPickups();
    aRoot["flights"] = ThingMoveAnimation::ActiveCount();
});

}  // namespace
}  // namespace quarrow
