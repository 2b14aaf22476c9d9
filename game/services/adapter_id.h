/*
 * Gives each analytics adapter a fixed number and a matching text name, so that code holding an
 * adapter through its interface can tell which one it has.
 */
#pragma once
// Which analytics service an adapter wraps.

#include "platform/core/enum_names.h"

namespace quarrow {

enum class AdapterId : int {
    Undefined = 0,
    Amplitude = 1,
    Facebook = 2,
    Firebase = 3,
    GameAnalytics = 4,
    AppMetrica = 5
};

}  // namespace quarrow

// The pairs are listed by hand, so a new enumerator needs its own entry here.
QUARROW_ENUM_NAMES(quarrow::AdapterId, {quarrow::AdapterId::Undefined, "Undefined"},
                   {quarrow::AdapterId::Amplitude, "Amplitude"}, {quarrow::AdapterId::Facebook, "Facebook"},
                   {quarrow::AdapterId::Firebase, "Firebase"},
                   {quarrow::AdapterId::GameAnalytics, "GameAnalytics"},
                   {quarrow::AdapterId::AppMetrica, "AppMetrica"})
