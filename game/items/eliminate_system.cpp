/*
 * Resets health for nodes already listed when the system joins, and through EventNodeAdded for
 * those that come later. RemovedFromEngine unsubscribes before it forgets the list, because the
 * list owns the event.
 */
#include "game/items/eliminate_system.h"

#include "framework/core/mox_engine.h"

namespace quarrow {

void EliminateSystem::AddedToEngine() {
    _nodes = moxwork::core::MoxEngine::GetNodes<HealthNode>();
    _nodes->EventNodeAdded.Subscribe(this, &EliminateSystem::NodeAddedHandler);
    // Entities registered before the system joined count as joining now.
    for (HealthNode* node : *_nodes)
        node->health->Reset();
}

void EliminateSystem::RemovedFromEngine() {
    if (_nodes) _nodes->EventNodeAdded.Unsubscribe(this, &EliminateSystem::NodeAddedHandler);
    _nodes = nullptr;
}

void EliminateSystem::NodeAddedHandler(HealthNode* aNode) {
    aNode->health->Reset();
}

}  // namespace quarrow
