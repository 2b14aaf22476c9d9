#pragma once
// Where a rewarded video is offered, and the placement text the ad network and analytics receive.

#include <string_view>

#include "platform/core/enum_names.h"

namespace quarrow {

enum class RewardPlace : int {
    LobbyReroll = 0,
    LobbyEpic = 1,
    DebriefingCoins = 2,
    DebriefingBonusUnlock = 3,
    FailSkipLevel = 4
};

struct RewardPlaceTo {
    // The placement text; empty for a value outside the table.
    static std::string_view String(RewardPlace aPlace) {
        static constexpr std::string_view kTable[] = {
            "reward_lobby_reroll", "reward_lobby_epic", "reward_debriefing_coins",
            "reward_debriefing_bonus_unlock", "reward_fail_skip_level"};
        const int i = static_cast<int>(aPlace);
        return i >= 0 && i < static_cast<int>(std::size(kTable)) ? kTable[i] : std::string_view();
    }
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::RewardPlace, {quarrow::RewardPlace::LobbyReroll, "LobbyReroll"},
                   {quarrow::RewardPlace::LobbyEpic, "LobbyEpic"},
                   {quarrow::RewardPlace::DebriefingCoins, "DebriefingCoins"},
                   {quarrow::RewardPlace::DebriefingBonusUnlock, "DebriefingBonusUnlock"},
                   {quarrow::RewardPlace::FailSkipLevel, "FailSkipLevel"})
