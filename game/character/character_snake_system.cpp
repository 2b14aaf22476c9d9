/*
 * Fetches the follow-point nodes when added, then trails each by the frame's delta time, rereading
 * the count in case the list shrinks during the pass.
 */
#include "game/character/character_snake_system.h"

#include "framework/core/mox_engine.h"
#include "platform/core/time.h"

namespace quarrow {

void CharacterSnakeSystem::AddedToEngine() {
    _nodes = moxwork::core::MoxEngine::GetNodes<SnakeNode>();
}

void CharacterSnakeSystem::Execute() {
    if (!_nodes) return;
    const float dt = platform::Time::deltaTime();
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        if (i >= _nodes->Count()) continue;
        (*_nodes)[i]->point->Trail(dt);
    }
}

}  // namespace quarrow
