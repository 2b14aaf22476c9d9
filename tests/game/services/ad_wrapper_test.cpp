// The ads wrapper: start-up, settings, pause reports, placements, tracking, and the channels with no
// network attached (never ready, nothing crashes) and before the wrapper exists.
#include "game/services/ad_wrapper.h"

#include "game/services/ad_banner.h"
#include "game/services/ad_interstitial.h"
#include "game/services/ad_rewarded.h"
#include "game/services/ad_settings.h"
#include "game/services/config_id.h"
#include "game/services/inter_place.h"
#include "game/services/reward_place.h"
#include "game/services/stats_wrapper.h"
#include "game/services/track_id.h"
#include "tests/game/services/fixture.h"
#include "tests/platform/system/env_guard.h"

namespace quarrow::test {
namespace {

using platform::LogLevel;

// Checks the ads wrapper itself: what its creation starts and logs, what its static accessors give
// before, during and after its life, and how it passes pauses and events on. No ad network is
// attached, so the channels accept calls, log them and stay unready. Most tests create the wrapper
// in the world and compare log lines or the analytics queue. What must be in place at creation,
// such as a subscriber or another resource root, is set up before that call.
class AdWrapperTest : public ServicesTest {};

TEST_F(AdWrapperTest, StartsItsChannelsInOrderAndShowsTheBanner) {
    int ready = 0;
    // Subscribed before the wrapper is created, because the event is raised during creation and a
    // later subscriber would miss it.
    AdWrapper::EventReady.Subscribe([&] { ++ready; });
    AdWrapper* wrapper = Create<AdWrapper>("Ads");

    EXPECT_EQ(AdWrapper::Current(), wrapper);
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_EQ(ready, 1);
    // The whole list is compared, so an extra line or a changed order fails. Of the three
    // channels, only the rewarded one logs its request at this level.
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{
                                         Msg("[AdInterstitial]", "Initialized."),
                                         Msg("[AdRewarded]", "Initialized."),
                                         Msg("[AdRewarded]", "Request, isForce: True"),
                                         Msg("[AdBanner]", "Initialized."),
                                         Msg("[AdBanner]", "Show."),
                                     }));
    // The pacing comes from the settings asset until remote configuration says otherwise.
    EXPECT_TRUE(AdWrapper::IsUseDelayBetweenInterstitials());
    // The asset's value. Without the asset the built-in gap is 25, so 12.5 shows that the settings
    // were really read.
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 12.5f);
    EXPECT_EQ(wrapper->InterstitialKey(), "inter-unit");
    EXPECT_EQ(wrapper->RewardedKey(), "reward-unit");
    EXPECT_EQ(wrapper->BannerKey(), "banner-unit");
    EXPECT_EQ(AdWrapper::Version(), "1.4.2");
    EXPECT_TRUE(Lines(LogLevel::Assert).empty());
}

TEST_F(AdWrapperTest, WithoutANetworkNothingIsEverReadyAndEveryCallOnlyLogs) {
    Create<AdWrapper>("Ads");
    // Drops the start-up lines, so the list compared below holds nothing but the effects of the
    // calls in this test.
    ClearLog();
    AdInterstitial& inter = AdWrapper::Interstitial();
    AdRewarded& rewarded = AdWrapper::Rewarded();
    AdBanner& banner = AdWrapper::Banner();

    bool anyCallback = false;
    // One marker serves all callbacks: with no network none of them may run, so it doesn't matter
    // which one did.
    auto mark = [&] { anyCallback = true; };
    // Each call returns its channel, so the chain also proves that a call without effect still
    // gives back something usable.
    inter.OnReady(mark).OnOpened(mark).OnClosed(mark).Request(true).Request(false);
    inter.Show(InterPlace::LevelFail).Show("inter_level_between").Show();
    rewarded.OnReady(mark).OnSuccess(mark).OnFailure(mark).OnClick(mark).Request(false);
    rewarded.Show(RewardPlace::DebriefingCoins).Show();
    banner.Request().Hide().Destroy().Show();
    // At 0.25 s a frame this is 100 s, longer than the longest retry wait of 64 s.
    Frames(400);  // nothing is waiting to be retried either

    EXPECT_FALSE(inter.IsReady());
    EXPECT_FALSE(rewarded.IsReady());
    EXPECT_FALSE(rewarded.IsGotReward());
    EXPECT_FALSE(banner.IsBackground());
    // -1 stands for no show so far. It can't be mistaken for a show at time 0.
    EXPECT_DOUBLE_EQ(inter.LastInterstitialTime(), -1.0);
    EXPECT_FALSE(anyCallback);
    // The last Show had no place, so the name falls back to "Unnamed" instead of keeping the place
    // of the call before.
    EXPECT_EQ(inter.PlaceName(), "Unnamed");
    EXPECT_EQ(rewarded.PlaceName(), "Unnamed");
    EXPECT_EQ(inter.RetryAttempt(), 0);
    // The list shows which calls are silent at this level: both interstitial requests, and the
    // banner's Request and Destroy, leave no line.
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{
                                         Msg("[AdInterstitial]", "Show on `LevelFail` place."),
                                         Msg("[AdInterstitial]", "Show on `inter_level_between` place."),
                                         Msg("[AdInterstitial]", "Show on `Unnamed` place."),
                                         Msg("[AdRewarded]", "Request, isForce: False"),
                                         Msg("[AdRewarded]", "Show on `DebriefingCoins`."),
                                         Msg("[AdRewarded]", "Show on `Unnamed`."),
                                         Msg("[AdBanner]", "Hide."),
                                         Msg("[AdBanner]", "Show."),
                                     }));
    // The debriefing never waits for an interstitial here.
    EXPECT_FALSE(AdWrapper::Interstitial().IsReady());
}

TEST_F(AdWrapperTest, BeforeTheWrapperExistsReadsAssertAndGiveInertChannels) {
    // The read itself logs the assert that the next line looks for; it answers false and doesn't
    // stop the program.
    EXPECT_FALSE(AdWrapper::IsReady());
    EXPECT_TRUE(Logged(Msg("[AdWrapper]", "Not ready yet!")));

    EXPECT_FALSE(AdWrapper::Interstitial().IsReady());
    // The callback fails the test if it runs. Setting and showing on a channel without a wrapper
    // must do nothing, not pretend that an ad was closed.
    AdWrapper::Interstitial().OnClosed([] { FAIL(); }).Show(InterPlace::LevelBetween);
    EXPECT_FALSE(AdWrapper::Rewarded().IsReady());
    AdWrapper::Rewarded().Show(RewardPlace::LobbyEpic);
    AdWrapper::Banner().Show().Hide();
    // Using the channels early must not create a wrapper behind the caller's back.
    EXPECT_EQ(AdWrapper::Current(), nullptr);

    const auto asserts = Lines(LogLevel::Assert);
    // Searched for, not compared as a whole list, because each early read adds an assert and their
    // number isn't the point here.
    EXPECT_NE(std::find(asserts.begin(), asserts.end(), Msg("[AdWrapper]", "Interstitial not initialized!")),
              asserts.end());
    EXPECT_NE(std::find(asserts.begin(), asserts.end(), Msg("[AdWrapper]", "Rewarded not initialized!")),
              asserts.end());
    EXPECT_NE(std::find(asserts.begin(), asserts.end(), Msg("[AdWrapper]", "Banner not initialized!")),
              asserts.end());
}

TEST_F(AdWrapperTest, MissingSettingsAssertAndLeaveTrackingAndKeysUnavailable) {
    // Must come before the wrapper is created: that is when the settings are loaded.
    platform::Resources::SetRoot(_data.path().string());  // no assets there
    AdWrapper* wrapper = Create<AdWrapper>("Ads");

    EXPECT_EQ(AdWrapper::Settings(), nullptr);
    const auto asserts = Lines(LogLevel::Assert);
    EXPECT_NE(std::find(asserts.begin(), asserts.end(), Msg("[AdWrapper]", "Can't load AdSettings!")),
              asserts.end());
    // Without settings a key is an empty text, so callers needn't handle a missing object.
    EXPECT_EQ(wrapper->InterstitialKey(), "");
    // The channels still exist and nothing crashes.
    EXPECT_FALSE(AdWrapper::Interstitial().IsReady());
    // Tracking asks the settings whether reports are wanted. With no settings the answer counts as
    // no, and nothing reaches the queue.
    wrapper->Track(AdId::AdInterShow);
    wrapper->Track(AdId::AdInterError, 3, "inter_level_fail");
    EXPECT_TRUE(StatsWrapper::Pending().empty());
    // The built-in pacing defaults stay.
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    // These defaults differ from the asset's values, which are pacing on and 12.5 s, so a leftover
    // of loaded settings would show here.
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 25.0f);
}

TEST_F(AdWrapperTest, PauseAndResumeRaiseThePauseEventThenLog) {
    AdWrapper* wrapper = Create<AdWrapper>("Ads");
    std::vector<bool> reports;
    wrapper->EventPause.Subscribe([&](bool aPaused) {
        // The event comes first, the log line after it.
        reports.push_back(aPaused);
        // Checked inside the handler, since after the call both have happened and the order can't
        // be seen. Pause and resume have different texts, so the earlier pause line doesn't
        // disturb the resume check.
        EXPECT_EQ(
            CountLogged(Msg("[AdWrapper]", aPaused ? "Application Pause: True" : "Application Pause: False")),
            0);
    });
    platform::AppEvents::ReportPause(platform::PauseReason::FocusLost, true);
    platform::AppEvents::ReportPause(platform::PauseReason::FocusLost, false);

    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Logged(Msg("[AdWrapper]", "Application Pause: True")));
    EXPECT_TRUE(Logged(Msg("[AdWrapper]", "Application Pause: False")));

    // A destroyed wrapper no longer listens.
    platform::World::Current().DestroyImmediate(wrapper->gameObject());
    platform::AppEvents::ReportPause(platform::PauseReason::Minimised, true);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(AdWrapper::Current(), nullptr);
}

TEST_F(AdWrapperTest, PlacementTablesGiveTheTextsAndEmptyOutsideThem) {
    // The last two rows lie one past the end and below zero. Numbers without an enumerator can
    // reach the table through a cast, and they must give an empty text, not read outside it.
    const std::vector<std::pair<int, std::string>> inter = {
        {0, "inter_level_between"}, {1, "inter_level_fail"}, {2, "inter_level_restart"}, {3, ""}, {-1, ""}};
    for (const auto& [value, text] : inter)
        EXPECT_EQ(InterPlaceTo::String(static_cast<InterPlace>(value)), text) << value;
    const std::vector<std::pair<int, std::string>> reward = {{0, "reward_lobby_reroll"},
                                                             {1, "reward_lobby_epic"},
                                                             {2, "reward_debriefing_coins"},
                                                             {3, "reward_debriefing_bonus_unlock"},
                                                             {4, "reward_fail_skip_level"},
                                                             {5, ""},
                                                             {-7, ""}};
    for (const auto& [value, text] : reward)
        EXPECT_EQ(RewardPlaceTo::String(static_cast<RewardPlace>(value)), text) << value;
}

TEST_F(AdWrapperTest, EventNumbersAndNamesAreFixed) {
    // These numbers and names reach analytics and remote configuration: they must never shift.
    const std::vector<std::pair<AdId, std::string>> ads = {
        {AdId::AdBannerClick, "AdBannerClick"}, {AdId::AdBannerError, "AdBannerError"},
        {AdId::AdRewardShow, "AdRewardShow"},   {AdId::AdRewardClick, "AdRewardClick"},
        {AdId::AdRewardError, "AdRewardError"}, {AdId::AdInterError, "AdInterError"},
        {AdId::AdInterShow, "AdInterShow"},     {AdId::AdInterClick, "AdInterClick"}};
    // The rows stand in number order, so the index is the expected number: AdInterError sits at
    // index 5 and must have the value 5. A new event put in the middle would shift those after it
    // and fail here.
    for (size_t i = 0; i < ads.size(); ++i) {
        EXPECT_EQ(static_cast<int>(ads[i].first), static_cast<int>(i));
        EXPECT_EQ(platform::EnumToName(ads[i].first), ads[i].second);
    }
    const std::vector<std::string> tracks = {"GameStarted", "LevelStart",  "LevelCompleted", "LevelFailed",
                                             "UnlockBed",   "UnlockTable", "ReleasePrisoner"};
    // Built from the index, so one comparison ties number and name together. Index 1, for example,
    // must be "LevelStart".
    for (size_t i = 0; i < tracks.size(); ++i)
        EXPECT_EQ(platform::EnumToName(static_cast<TrackId>(i)), tracks[i]);
    const std::vector<std::string> configs = {"InterDebrief", "InterSetup", "InterFromLvl"};
    for (size_t i = 0; i < configs.size(); ++i)
        EXPECT_EQ(platform::EnumToName(static_cast<ConfigId>(i)), configs[i]);
}

TEST_F(AdWrapperTest, TrackForwardsToAnalyticsOnlyWhenTrackStatsIsOn) {
    AdWrapper* wrapper = Create<AdWrapper>("Ads");
    // The three forms of Track follow: the bare event, one key with its value, and an error code
    // with a place.
    wrapper->Track(AdId::AdBannerClick);
    wrapper->Track(AdId::AdRewardShow, "place", "reward_lobby_epic");
    wrapper->Track(AdId::AdInterError, -2, "inter_level_fail");
    // No analytics wrapper is running, so the reports wait in its queue, as they were made.
    const auto& pending = StatsWrapper::Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].id.name, "AdBannerClick");
    // No properties at all, which isn't the same as an empty set; readers of the queue must test
    // before they use them.
    EXPECT_FALSE(pending[0].properties);
    EXPECT_EQ(pending[1].id.name, "AdRewardShow");
    EXPECT_EQ(*pending[1].properties, (StatsProperties{{"place", "reward_lobby_epic"}}));
    // The queue keeps the number next to the name, here that of AdInterError. The code is stored
    // as text, so -2 becomes "-2".
    EXPECT_EQ(pending[2].id.value, 5);
    EXPECT_EQ(*pending[2].properties, (StatsProperties{{"code", "-2"}, {"place", "inter_level_fail"}}));

    // Changed on the live settings without making a new wrapper, so the switch must be read at
    // each Track call. The queue then stays at the three earlier reports.
    AdWrapper::Settings()->trackStats = false;
    wrapper->Track(AdId::AdBannerClick);
    wrapper->Track(AdId::AdRewardShow, "place", "x");
    wrapper->Track(AdId::AdInterError, 1, "y");
    EXPECT_EQ(StatsWrapper::Pending().size(), 3u);
}

TEST_F(AdWrapperTest, SdkKeyComesFromTheEnvironmentBeforeTheAssetAndIsNeverLogged) {
    platform::test::EnvGuard env;
    // Clears the variable first, so a value set on the machine that runs the test can't decide the
    // result.
    env.Set(AdSettings::kSdkKeyEnvVar, nullptr);
    EXPECT_EQ(AdWrapper::Settings()->SdkKey(), "AUTHORED-SDK-KEY-0000");
    // A variable that exists but is empty counts as not set, so the asset's key is still used.
    env.Set(AdSettings::kSdkKeyEnvVar, "");
    EXPECT_EQ(AdWrapper::Settings()->SdkKey(), "AUTHORED-SDK-KEY-0000");
    env.Set(AdSettings::kSdkKeyEnvVar, "FROM-ENV-SDK-KEY-1111");
    // The same settings object now gives another key, so the environment is looked at on each call
    // and not remembered from the first.
    EXPECT_EQ(AdWrapper::Settings()->SdkKey(), "FROM-ENV-SDK-KEY-1111");

    // The most talkative setting, raised before the wrapper is created, so that detailed start-up
    // lines are searched as well.
    moxwork::utils::A::verbosity = moxwork::utils::Verbosity::Verbose;
    Create<AdWrapper>("Ads");
    for (const std::string& line : Lines()) {
        // The asset's key and the environment's key share this part, so one search catches a leak
        // of either.
        EXPECT_EQ(line.find("SDK-KEY"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace quarrow::test
