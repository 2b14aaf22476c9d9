/*
 * Classifies things and turns a rarity into a drop weight. A preset stores a kind, a rarity and a
 * category, and its rarity is cast straight to an index into the weight table, so enum and table
 * are tied together by position. The lists at the bottom pair the enum values with their text
 * names, so a new value needs an entry there too.
 */
#pragma once
// The vocabulary of things: kinds (their numbers are authored into presets), groups, rarities with their
// drop weights, and categories.

#include <array>

#include "platform/core/enum_names.h"

namespace quarrow {

// Give a new kind an unused number. Shifting or reusing one would change what presets already
// authored with it mean.
enum class ThingKind : int {
    Random = 0,
    Trinket = 1,
    Wood = 2,
    Stone = 3,
    Railroad = 4,
    Coal = 5,
    PrisonHat = 6,
    DoorKey = 7,
    FoodPlate = 8,
    Cash = 9,
    Tablet = 10,
};

enum class ThingGroup : int { None = 0, Alpha = 1, Beta = 2, Gamma = 3 };

// The values double as indexes into kRarityWeights, so they must run from 0 without gaps: Epic is
// 2 and reads 0.15. A fifth rarity needs a fifth weight.
enum class ThingRarity : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

enum class ThingCategory : int { Misc = 0, Resource = 1 };

// The drop weight of each rarity, shared by every preset.
inline constexpr std::array<float, 4> kRarityWeights = {1.0f, 0.35f, 0.15f, 0.01f};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::ThingKind, {quarrow::ThingKind::Random, "Random"},
                   {quarrow::ThingKind::Trinket, "Trinket"}, {quarrow::ThingKind::Wood, "Wood"},
                   {quarrow::ThingKind::Stone, "Stone"}, {quarrow::ThingKind::Railroad, "Railroad"},
                   {quarrow::ThingKind::Coal, "Coal"}, {quarrow::ThingKind::PrisonHat, "PrisonHat"},
                   {quarrow::ThingKind::DoorKey, "DoorKey"}, {quarrow::ThingKind::FoodPlate, "FoodPlate"},
                   {quarrow::ThingKind::Cash, "Cash"}, {quarrow::ThingKind::Tablet, "Tablet"})
QUARROW_ENUM_NAMES(quarrow::ThingGroup, {quarrow::ThingGroup::None, "None"},
                   {quarrow::ThingGroup::Alpha, "Alpha"}, {quarrow::ThingGroup::Beta, "Beta"},
                   {quarrow::ThingGroup::Gamma, "Gamma"})
QUARROW_ENUM_NAMES(quarrow::ThingRarity, {quarrow::ThingRarity::Common, "Common"},
                   {quarrow::ThingRarity::Rare, "Rare"}, {quarrow::ThingRarity::Epic, "Epic"},
                   {quarrow::ThingRarity::Legendary, "Legendary"})
QUARROW_ENUM_NAMES(quarrow::ThingCategory, {quarrow::ThingCategory::Misc, "Misc"},
                   {quarrow::ThingCategory::Resource, "Resource"})
