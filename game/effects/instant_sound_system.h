#pragma once
// InstantSoundSystem: counts the sounds that are out of their pools down every frame and returns the
// finished ones (a system of the Gameplay scenario).

#include "game/effects/instant_countdown_system.h"
#include "game/effects/instant_sound_node.h"

namespace quarrow {

class InstantSoundSystem final
    : public InstantCountdownSystem<InstantSoundNode, &InstantSoundNode::instantSound> {};

}  // namespace quarrow
