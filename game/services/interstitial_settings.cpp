/*
 * Turns remote configuration text into pacing for AdWrapper and into the decision to show an
 * interstitial before the debriefing.
 */
#include "game/services/interstitial_settings.h"

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/services/ad_interstitial.h"
#include "game/services/ad_wrapper.h"
#include "game/services/config_id.h"
#include "game/services/remote_config.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::Format;

void InterstitialSettings::ApplyRemote() {
    // These defaults survive position by position: "0/abc" gives 0 and 20. A value with the wrong
    // number of parts, such as "0", leaves both at 1 and 20.
    int setup[2] = {1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
    AdWrapper::SetIsUseDelayBetweenInterstitials(setup[0] > 0);
    AdWrapper::SetDelayBetweenInterstitials(static_cast<float>(setup[1]));
    A::Verbose(Format("IsUseDelay: {0}, Delay: {1} sec.", AdWrapper::IsUseDelayBetweenInterstitials(),
                      AdWrapper::DelayBetweenInterstitials()),
               kSender);
}

bool InterstitialSettings::ShowBeforeDebriefing(int aDisplayLevelIndex) {
    return aDisplayLevelIndex >= RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl) &&
           RemoteConfig::GetConfig(ConfigId::InterDebrief) == "before" && AdWrapper::Interstitial().IsReady();
}

}  // namespace quarrow
