#pragma once
// InstantEffectNode: an effect out of its pool, for InstantEffectSystem.

#include "framework/core/mox_node.h"
#include "framework/pools/mox_poolable.h"
#include "game/effects/instant_effect.h"

namespace quarrow {

struct InstantEffectNode : moxwork::core::MoxNode {
    InstantEffect* instantEffect = nullptr;
    moxwork::pools::MoxPoolable* poolable = nullptr;

    static void DeclareSlots(moxwork::core::NodeSlots<InstantEffectNode>& aSlots) {
        aSlots.Add(&InstantEffectNode::instantEffect);
        aSlots.Add(&InstantEffectNode::poolable);
    }
};

}  // namespace quarrow
