/*
 * Passes frame updates and physics steps on to the bots' controllers through the engine's shared
 * node list, which it holds between AddedToEngine and RemovedFromEngine.
 */
#include "game/character/bot_movement_system.h"

#include "framework/core/mox_engine.h"

namespace quarrow {

void BotMovementSystem::AddedToEngine() {
    _nodes = moxwork::core::MoxEngine::GetNodes<BotNode>();
}

void BotMovementSystem::RemovedFromEngine() {
    _nodes = nullptr;
}

void BotMovementSystem::Execute() {
    if (!_nodes) return;
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        // An update may shrink the list: with i at 4 and 3 nodes left, indices 4 and 3 are
        // skipped.
        if (i >= _nodes->Count()) continue;
        (*_nodes)[i]->CharacterPuppet->UpdateMovement();
    }
}

void BotMovementSystem::ExecuteFixed() {
    if (!_nodes) return;
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        if (i >= _nodes->Count()) continue;
        (*_nodes)[i]->CharacterPuppet->FixedUpdateMovement();
    }
}

}  // namespace quarrow
