#pragma once
// InstantSoundNode: a sound out of its pool, for InstantSoundSystem.

#include "framework/core/mox_node.h"
#include "framework/pools/mox_poolable.h"
#include "game/effects/instant_sound.h"

namespace quarrow {

struct InstantSoundNode : moxwork::core::MoxNode {
    InstantSound* instantSound = nullptr;
    moxwork::pools::MoxPoolable* poolable = nullptr;

    static void DeclareSlots(moxwork::core::NodeSlots<InstantSoundNode>& aSlots) {
        aSlots.Add(&InstantSoundNode::instantSound);
        aSlots.Add(&InstantSoundNode::poolable);
    }
};

}  // namespace quarrow
