/*
 * Works through the dropper nodes each frame, turning their stored units into pick-ups or retiring
 * droppers that have run empty. Execute hands each node to Step, which counts down the delay,
 * takes a unit, rolls its chance and passes the throw to Dropper. The node list is fetched in
 * AddedToEngine, and Execute does nothing without it. The database is looked up only when a Random
 * unit first needs it.
 */
#include "game/items/drop_system.h"

#include <cmath>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/inject/mox_inject.h"
#include "framework/pools/mox_pool.h"
#include "framework/pools/mox_poolable.h"
#include "framework/utils/mox_random.h"
#include "game/items/things_db.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quarrow {

using moxwork::core::MoxEngine;

void DropSystem::AddedToEngine() {
    _nodes = MoxEngine::GetNodes<DropperNode>();
}

ThingsDB* DropSystem::Database() {
    // The flag limits the search to one attempt, even when it finds nothing. A database given
    // through SetDatabase skips it.
    if (!_db && !_lookedUp) {
        _lookedUp = true;
        if (auto* locator =
                dynamic_cast<moxwork::inject::IServiceLocator*>(moxwork::inject::MoxInject::Injector())) {
            try {
                _db = locator->Resolve<ThingsDB>();
            } catch (const std::exception&) {
                // Not registered: the database is loaded by its path below.
            }
        }
        if (!_db) _db = platform::Resources::Load<ThingsDB>(ThingsDB::kResourcePath);
    }
    return _db.Get();
}

void DropSystem::Execute() {
    if (!_nodes) return;
    const float dt = platform::Time::deltaTime();
    // Retire can shrink the list during the walk. Going backwards keeps the remaining indexes
    // valid, and the check below covers more than one node leaving in a single Step.
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        if (i >= _nodes->Count()) continue;
        Step(*(*_nodes)[i], dt);
    }
}

void DropSystem::Retire(DropperNode& aNode) {
    aNode.dropper->Unfollow();
    // Held locally so that nothing after RemoveEntity has to go through aNode.
    platform::GameObject* object = aNode.dropper->gameObject();
    if (moxwork::core::MoxEntity* entity = aNode.Entity; entity && entity->IsAddedToEngine())
        MoxEngine::RemoveEntity(entity);
    auto* poolable = object->GetComponent<moxwork::pools::MoxPoolable>();
    if (poolable && poolable->Pool()) {
        poolable->ReturnToPool();
    } else {
        platform::World::Current().Destroy(object);
    }
}

void DropSystem::Step(DropperNode& aNode, float aFrame) {
    Dropper& dropper = *aNode.dropper;
    dropper.Delay -= aFrame;
    if (dropper.Delay > 0.0f) return;
    Inventory& inventory = *aNode.inventory;
    if (inventory.items.empty()) {
        Retire(aNode);
        return;
    }
    // Read before the take: a last unit takes its entry out of the list.
    const Inventory::ItemPtr entry = inventory.items[0];
    ThingPreset* preset = entry->preset.Get();
    const float chance = entry->chance;
    // Every pick-up of this kind is out (its pool at its cap): the unit waits in the dropper until one
    // comes back, instead of being thrown into nothing.
    if (preset && preset->kind != ThingKind::Random) {
        const auto* pool = moxwork::pools::MoxPool::GetContainer(preset->playroom.template_.name());
        // Delay stays at or below zero here, so the pool is asked again on the next frame. Random
        // units skip this test because their preset is not drawn yet.
        if (pool && !pool->CanGive()) return;
    }
    inventory.Take(preset, 1);
    const float r = moxwork::utils::MoxRandom::Value();
    // The unit is already spent whatever the roll says: with chance 0.25, a roll of 0.6 throws
    // nothing and the unit is gone. The second test makes a chance of 1 certain.
    if (preset && (r <= chance || std::fabs(chance - 1.0f) <= 1e-5f)) {
        const platform::Vector3 position = dropper.DropPosition();
        if (preset->kind != ThingKind::Random) {
            Dropper::DropThing(preset, position);
        } else if (ThingsDB* db = Database()) {
            if (ThingPreset* drawn = Dropper::GetRandomThingOf(*db, preset->randomKind))
                Dropper::DropThing(drawn, position);
        }
    }
    // Set afresh rather than added to, so a long frame never causes a burst: with an interval of
    // 0.2, a delay of -0.03 becomes 0.2, not 0.17.
    dropper.Delay = inventory.dropInterval;
}

}  // namespace quarrow
