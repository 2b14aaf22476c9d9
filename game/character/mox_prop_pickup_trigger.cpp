/*
 * Hands a prop lying in the world to the character that enters the trigger, giving up silently at
 * the first condition that fails.
 */
#include "game/character/mox_prop_pickup_trigger.h"

#include "game/character/mox_character_puppet.h"
#include "platform/core/game_object.h"
#include "platform/ik/prop_holder.h"
#include "platform/physics/collider.h"

namespace quarrow {

void MoxPropPickupTrigger::OnTriggerEnter(platform::Collider& aOther) {
    if (!prop || prop->isPickedUp()) return;
    platform::GameObject* other = aOther.gameObject();
    if (!characterLayers.Contains(other->layer())) return;
    auto* character = other->GetComponent<MoxCharacterPuppet>();
    if (!character || !character->IsPuppetNormal() || !character->puppet) return;
    platform::PropHolder* holder = character->propMuscle.Get();
    // A full hand is left alone, so a held prop is not replaced here.
    if (!holder || holder->HasProp()) return;
    holder->SetCurrentProp(prop.Get());
}

}  // namespace quarrow
