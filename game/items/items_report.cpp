// The items' part of the state dump: every resource object of the level, the loot lying on the ground
// and the flying copies in the air.
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/core/mox_engine.h"
#include "framework/pools/mox_pool.h"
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
        entry["changes"] = v->ChangeCount;
        entry["effects"] = v->EffectCount;
        list.push_back(entry);
    }
    return list;
}

// Pick-ups in the engine that no magnet has taken yet; with aNear, only those within the reach of the
// hero's magnet.
int LyingPickups(const Magnet* aNear = nullptr) {
    int n = 0;
    for (const MagnetableNode* node : *moxwork::core::MoxEngine::GetNodes<MagnetableNode>()) {
        if (!node->magnetable->isAvail || node->collectable->IsPaused) continue;
        if (aNear &&
            glm::distance(node->magnetable->transform()->position(), aNear->Point()) > aNear->magnetRadius)
            continue;
        ++n;
    }
    return n;
}

const Magnet* HeroMagnet() {
    platform::GameObject* hero = platform::World::Current().FindWithTag("Player");
    return hero ? hero->GetComponentInParent<Magnet>() : nullptr;
}

// Every pool: instances it has made (its initial ones included), those waiting in it, and the most it may
// ever make (null when it may grow without a cap; what it made when it may not grow at all).
platform::Json Pools() {
    platform::Json list = platform::Json::array();
    for (const moxwork::pools::MoxPoolContainer* c : moxwork::pools::MoxPool::Containers()) {
        platform::Json cap = nullptr;
        if (!c->IsGrow()) {
            cap = c->GrowCount;
        } else if (c->IsLimitCapacity()) {
            cap = c->MaxCapacity();
        }
        list.push_back(
            {{"name", c->name}, {"created", c->GrowCount}, {"free", c->AvailableCount()}, {"cap", cap}});
    }
    return list;
}

const platform::StateReport::Contributor kItems("items", [](platform::Json& aRoot) {
    aRoot["resources"] = Resources();
    aRoot["pickups"] = LyingPickups();
    const Magnet* magnet = HeroMagnet();
    aRoot["pickupsNearHero"] = magnet ? LyingPickups(magnet) : 0;
    aRoot["flights"] = ThingMoveAnimation::ActiveCount();
    aRoot["pools"] = Pools();
});

}  // namespace
}  // namespace quarrow
