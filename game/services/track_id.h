/*
 * Gives each game event a fixed number and a name for reports. StatsEvent::Of takes both from a
 * value, so TrackId::LevelCompleted travels as "LevelCompleted" with 2; a value missing from the
 * name list would carry its number as text.
 */
#pragma once
// The game events reported to analytics.

#include "platform/core/enum_names.h"

namespace quarrow {

enum class TrackId : int {
    GameStarted = 0,
    LevelStart = 1,
    LevelCompleted = 2,
    LevelFailed = 3,
    UnlockBed = 4,
    UnlockTable = 5,
    ReleasePrisoner = 6
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::TrackId, {quarrow::TrackId::GameStarted, "GameStarted"},
                   {quarrow::TrackId::LevelStart, "LevelStart"},
                   {quarrow::TrackId::LevelCompleted, "LevelCompleted"},
                   {quarrow::TrackId::LevelFailed, "LevelFailed"}, {quarrow::TrackId::UnlockBed, "UnlockBed"},
                   {quarrow::TrackId::UnlockTable, "UnlockTable"},
                   {quarrow::TrackId::ReleasePrisoner, "ReleasePrisoner"})
