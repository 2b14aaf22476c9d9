/*
 * Defines the effect ids and the table that ties each one to its text name. Authored data refers
 * to an id by name, so "Hit" in an effect preset stands for EffectId::Hit, value 11.
 */
#pragma once
// EffectId: what a particle effect stands for; presets map ids to pooled effect templates.

#include "platform/core/enum_names.h"

namespace quarrow {

enum class EffectId : int {
    // The default of an EffectItem, so an item authored without an effectId keeps this value.
    None = 0,
    AttackPrimary = 1,
    AttackSecondary = 2,
    // The common burst of purchases, releases and unlocks.
    ActionPrimary = 3,
    ActionSecondary = 4,
    LevelUp = 5,
    Explosion = 6,
    StateChanged = 7,
    Kill = 8,
    Revive = 9,
    Pickup = 10,
    Hit = 11,
    Step = 12,
    Jump = 13,
    Landing = 14,
    Build = 15,
    Demolish = 16
};

}  // namespace quarrow

// Must be kept in step with the enum: a new id needs its entry here as well. Renaming a string
// breaks authored data that uses the old one.
QUARROW_ENUM_NAMES(quarrow::EffectId, {quarrow::EffectId::None, "None"},
                   {quarrow::EffectId::AttackPrimary, "AttackPrimary"},
                   {quarrow::EffectId::AttackSecondary, "AttackSecondary"},
                   {quarrow::EffectId::ActionPrimary, "ActionPrimary"},
                   {quarrow::EffectId::ActionSecondary, "ActionSecondary"},
                   {quarrow::EffectId::LevelUp, "LevelUp"}, {quarrow::EffectId::Explosion, "Explosion"},
                   {quarrow::EffectId::StateChanged, "StateChanged"}, {quarrow::EffectId::Kill, "Kill"},
                   {quarrow::EffectId::Revive, "Revive"}, {quarrow::EffectId::Pickup, "Pickup"},
                   {quarrow::EffectId::Hit, "Hit"}, {quarrow::EffectId::Step, "Step"},
                   {quarrow::EffectId::Jump, "Jump"}, {quarrow::EffectId::Landing, "Landing"},
                   {quarrow::EffectId::Build, "Build"}, {quarrow::EffectId::Demolish, "Demolish"})
