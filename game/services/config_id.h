#pragma once
// The game's remote configuration keys; each value's name is the key text.

#include "platform/core/enum_names.h"

namespace quarrow {

enum class ConfigId : int {
    // "before": show an interstitial before the level-complete screen.
    InterDebrief = 0,
    // "<on>/<gap>": interstitial pacing on (greater than 0) and the gap in seconds.
    InterSetup = 1,
    // The first displayed level that may get an interstitial.
    InterFromLvl = 2
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::ConfigId, {quarrow::ConfigId::InterDebrief, "InterDebrief"},
                   {quarrow::ConfigId::InterSetup, "InterSetup"},
                   {quarrow::ConfigId::InterFromLvl, "InterFromLvl"})
