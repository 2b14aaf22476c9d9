#pragma once
// SoundId: what a one-shot sound stands for; presets map ids to pooled sound templates. The same names
// and numbers as EffectId, without Build and Demolish.

#include "platform/core/enum_names.h"

namespace quarrow {

enum class SoundId : int {
    None = 0,
    AttackPrimary = 1,
    AttackSecondary = 2,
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
    Landing = 14
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::SoundId, {quarrow::SoundId::None, "None"},
                   {quarrow::SoundId::AttackPrimary, "AttackPrimary"},
                   {quarrow::SoundId::AttackSecondary, "AttackSecondary"},
                   {quarrow::SoundId::ActionPrimary, "ActionPrimary"},
                   {quarrow::SoundId::ActionSecondary, "ActionSecondary"},
                   {quarrow::SoundId::LevelUp, "LevelUp"}, {quarrow::SoundId::Explosion, "Explosion"},
                   {quarrow::SoundId::StateChanged, "StateChanged"}, {quarrow::SoundId::Kill, "Kill"},
                   {quarrow::SoundId::Revive, "Revive"}, {quarrow::SoundId::Pickup, "Pickup"},
                   {quarrow::SoundId::Hit, "Hit"}, {quarrow::SoundId::Step, "Step"},
                   {quarrow::SoundId::Jump, "Jump"}, {quarrow::SoundId::Landing, "Landing"})
