#pragma once
// BotNode: a character whose control state its own logic writes (a prisoner): its controller, its
// control state and its agent, the state machine that decides where it goes.

#include "framework/core/mox_node.h"
#include "framework/fsm/fsm_system.h"
#include "game/character/mox_character_melee.h"
#include "game/character/mox_user_control_third_person.h"

namespace quarrow {

struct BotNode : moxwork::core::MoxNode {
    MoxCharacterMelee* CharacterPuppet = nullptr;
    MoxUserControlThirdPerson* CharacterControl = nullptr;
    // The prisoner agent derives from the state machine.
    moxwork::fsm::FSMSystem* Agent = nullptr;

    static void DeclareSlots(moxwork::core::NodeSlots<BotNode>& aSlots) {
        aSlots.Add(&BotNode::CharacterPuppet);
        aSlots.Add(&BotNode::CharacterControl);
        aSlots.Add(&BotNode::Agent);
    }
};

}  // namespace quarrow
