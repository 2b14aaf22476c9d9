#pragma once
// InterstitialSettings: how remote configuration steers interstitials.
//
// The bootstrap calls ApplyRemote from its handler of the first configuration update (and unsubscribes
// that handler, so later updates change nothing). The level-complete screen asks ShowBeforeDebriefing.

namespace quarrow {

struct InterstitialSettings {
    static constexpr const char* kSender = "[InterstitialSettings]";

    // Reads InterSetup ("<on>/<gap>", defaults 1 and 20) into the ads wrapper's pacing: on when the
    // first number is above 0, the second is the gap in seconds. Logs the result (verbose).
    static void ApplyRemote();

    // Whether an interstitial comes before the level-complete screen, testing in this order: the
    // displayed level is at least InterFromLvl (a value that is not a number lets every level through),
    // InterDebrief is "before", and an interstitial is ready.
    static bool ShowBeforeDebriefing(int aDisplayLevelIndex);
};

}  // namespace quarrow
