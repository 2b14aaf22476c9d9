#pragma once
// Where an interstitial is shown, and the placement text the ad network and analytics receive.

#include <string_view>

#include "platform/core/enum_names.h"

namespace quarrow {

enum class InterPlace : int { LevelBetween = 0, LevelFail = 1, LevelRestart = 2 };

struct InterPlaceTo {
    // The placement text; empty for a value outside the table.
    static std::string_view String(InterPlace aPlace) {
        static constexpr std::string_view kTable[] = {"inter_level_between", "inter_level_fail",
                                                      "inter_level_restart"};
        const int i = static_cast<int>(aPlace);
        return i >= 0 && i < static_cast<int>(std::size(kTable)) ? kTable[i] : std::string_view();
    }
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::InterPlace, {quarrow::InterPlace::LevelBetween, "LevelBetween"},
                   {quarrow::InterPlace::LevelFail, "LevelFail"},
                   {quarrow::InterPlace::LevelRestart, "LevelRestart"})
