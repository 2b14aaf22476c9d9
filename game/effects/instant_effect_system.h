#pragma once
// InstantEffectSystem: counts the effects that are out of their pools down every frame and returns the
// finished ones (a system of the Gameplay scenario).

#include "game/effects/instant_countdown_system.h"
#include "game/effects/instant_effect_node.h"

namespace quarrow {

class InstantEffectSystem final
    : public InstantCountdownSystem<InstantEffectNode, &InstantEffectNode::instantEffect> {};

}  // namespace quarrow
