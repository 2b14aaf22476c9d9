#pragma once
// CharacterNode: the hero, as CharacterMovementSystem steers it: its character controller (the melee
// level of the chain) and its control state. The melee sender and the follower trail join the node
// when their components do; only the hero carries them all. An entity that also carries an agent is a
// bot and is left to BotMovementSystem.

#include "framework/core/mox_node.h"
#include "game/character/mox_character_melee.h"
#include "game/character/mox_user_control_third_person.h"

namespace quarrow {

struct CharacterNode : moxwork::core::MoxNode {
    MoxCharacterMelee* CharacterPuppet = nullptr;
    MoxUserControlThirdPerson* CharacterControl = nullptr;

    static void DeclareSlots(moxwork::core::NodeSlots<CharacterNode>& aSlots) {
        aSlots.Add(&CharacterNode::CharacterPuppet);
        aSlots.Add(&CharacterNode::CharacterControl);
    }
};

}  // namespace quarrow
