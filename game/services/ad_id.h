/*
 * Names the ad events that the channels hand to AdWrapper::Track.
 */
#pragma once
// The ad events reported to analytics.

#include "platform/core/enum_names.h"

namespace quarrow {

// Interstitial and rewarded ads each have show, click and error events; the banner has only click
// and error.
enum class AdId : int {
    AdBannerClick = 0,
    AdBannerError = 1,
    AdRewardShow = 2,
    AdRewardClick = 3,
    AdRewardError = 4,
    AdInterError = 5,
    AdInterShow = 6,
    AdInterClick = 7
};

}  // namespace quarrow

// Pairs each event with a text name spelled like its identifier, so renaming an event means
// changing both.
QUARROW_ENUM_NAMES(quarrow::AdId, {quarrow::AdId::AdBannerClick, "AdBannerClick"},
                   {quarrow::AdId::AdBannerError, "AdBannerError"},
                   {quarrow::AdId::AdRewardShow, "AdRewardShow"},
                   {quarrow::AdId::AdRewardClick, "AdRewardClick"},
                   {quarrow::AdId::AdRewardError, "AdRewardError"},
                   {quarrow::AdId::AdInterError, "AdInterError"}, {quarrow::AdId::AdInterShow, "AdInterShow"},
                   {quarrow::AdId::AdInterClick, "AdInterClick"})
