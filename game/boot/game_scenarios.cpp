/*
 * Fills three scenarios with their systems when they join the engine and empties them when they
 * leave. Each scenario has one type list, which its add and remove hooks both expand, so the two
 * cannot drift apart. The order in a list decides the order in which its systems run.
 */
#include "game/boot/game_scenarios.h"

#include "game/character/bot_movement_system.h"
#include "game/character/character_backpack_system.h"
#include "game/character/character_melee_system.h"
#include "game/character/character_movement_system.h"
#include "game/character/character_snake_system.h"
#include "game/character/damage_system.h"
#include "game/construction/build_system.h"
#include "game/construction/craft_things_system.h"
#include "game/effects/instant_effect_system.h"
#include "game/effects/instant_sound_system.h"
#include "game/items/drop_system.h"
#include "game/items/eliminate_system.h"
#include "game/items/interactive_input_system.h"
#include "game/items/magnet_system.h"
#include "game/items/resource_filter_system.h"
#include "game/items/visual_state_system.h"
#include "game/prisoners/prisoner_spawner_system.h"
#include "game/prisoners/prisoner_system.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/information_system.h"

namespace quarrow {

namespace {
// Adds each type in order; removing goes by type in the same order.
template <class... Ts>
void AddAll(moxwork::core::MoxScenario& aScenario) {
    (aScenario.Add<Ts>(0), ...);
}
// The comma fold works strictly left to right, so the list order is the call order. Removal needs
// no stored pointers, just the type.
template <class... Ts>
void RemoveAll(moxwork::core::MoxScenario& aScenario) {
    (aScenario.Remove<Ts>(), ...);
}

// With equal priorities the last added runs first, so here CharacterSnakeSystem leads and
// CharacterMovementSystem comes last. Reordering a list changes behaviour.
#define QUARROW_CHARACTER_SYSTEMS CharacterMovementSystem, CharacterMeleeSystem, CharacterBackpackSystem, CharacterSnakeSystem
#define QUARROW_GAMEPLAY_SYSTEMS                                                                                   \
    MagnetSystem, InstantSoundSystem, InstantEffectSystem, DropSystem, DamageSystem, VisualStateSystem,             \
        EliminateSystem, ResourceFilterSystem, TutorialSystem, BuildSystem, BotMovementSystem, CraftThingsSystem, \
        InteractiveInputSystem, InformationSystem, PrisonerSpawnerSystem
#define QUARROW_PRISONER_SYSTEMS PrisonerSystem
}  // namespace

// A system added to the list macro is picked up by both hooks; one added here directly would also
// need its own removal.
void Character::AddedToEngine() { AddAll<QUARROW_CHARACTER_SYSTEMS>(*this); }
void Character::RemovedFromEngine() { RemoveAll<QUARROW_CHARACTER_SYSTEMS>(*this); }
void Gameplay::AddedToEngine() { AddAll<QUARROW_GAMEPLAY_SYSTEMS>(*this); }
void Gameplay::RemovedFromEngine() { RemoveAll<QUARROW_GAMEPLAY_SYSTEMS>(*this); }
void Prisoner::AddedToEngine() { AddAll<QUARROW_PRISONER_SYSTEMS>(*this); }
void Prisoner::RemovedFromEngine() { RemoveAll<QUARROW_PRISONER_SYSTEMS>(*this); }

}  // namespace quarrow
