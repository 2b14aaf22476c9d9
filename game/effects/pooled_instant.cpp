/*
 * Ties an object's trips in and out of its pool to its entity's place in the engine. Awake caches
 * the neighbouring components and subscribes to the two pool events. Extraction then adds the
 * entity, which lets a system find it, and placement removes it again. OnDestroy drops both
 * subscriptions.
 */
#include "game/effects/pooled_instant.h"

#include <string>

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/pools/mox_poolable.h"
#include "framework/utils/a.h"
#include "platform/core/game_object.h"

namespace quarrow {

using moxwork::core::MoxEngine;
using moxwork::utils::A;

moxwork::pools::MoxPoolable* PooledInstant::Poolable() const {
    return _poolable.Get();
}

moxwork::core::MoxEntity* PooledInstant::Entity() const {
    return _entity.Get();
}

void PooledInstant::Awake() {
    _t = transform();
    _entity = GetComponent<moxwork::core::MoxEntity>();
    _poolable = GetComponent<moxwork::pools::MoxPoolable>();
    const std::string& name = gameObject()->name();
    A::Assert(!_entity, "`" + name + "` has no MoxEntity: its system will never see it.", Sender(), this);
    A::Assert(!_poolable, "`" + name + "` has no MoxPoolable: it cannot go back to a pool.", Sender(), this);
    // Without a MoxPoolable neither handler is hooked up, so nothing here adds the entity to the
    // engine.
    if (auto* poolable = _poolable.Get()) {
        poolable->EventExtractedFromPool.Subscribe(this, &PooledInstant::ExtractedFromPoolHandler);
        poolable->EventPlacedToPool.Subscribe(this, &PooledInstant::PlacedToPoolHandler);
    }
}

void PooledInstant::OnDestroy() {
    if (auto* poolable = _poolable.Get()) {
        poolable->EventExtractedFromPool.Unsubscribe(this, &PooledInstant::ExtractedFromPoolHandler);
        poolable->EventPlacedToPool.Unsubscribe(this, &PooledInstant::PlacedToPoolHandler);
    }
}

void PooledInstant::ExtractedFromPoolHandler() {
    // Registered once per trip out of the pool, however the object got out.
    _isOut = true;
    moxwork::core::MoxEntity* entity = _entity.Get();
    if (entity && !entity->IsAddedToEngine()) MoxEngine::AddEntity(entity);
}

void PooledInstant::PlacedToPoolHandler() {
    // The pool also places every copy it creates; such a copy was never out, nor registered.
    moxwork::core::MoxEntity* entity = _entity.Get();
    if (entity && entity->IsAddedToEngine()) MoxEngine::RemoveEntity(entity);
    // A freshly created copy stops here. InstantSound, for one, would otherwise step its clip
    // index before the first play and start at clip 1 instead of 0.
    if (!_isOut) return;
    // Cleared before the hook, so that another placement without an extraction in between does not
    // run it again.
    _isOut = false;
    PlacedToPool();
}

}  // namespace quarrow
