// The channels with an ad network attached (a fake one): loading, readiness, showing, the callbacks of
// each outcome, analytics reports, interstitial pacing, and the retry waits after failed loads.
#include "game/services/ad_banner.h"
#include "game/services/ad_interstitial.h"
#include "game/services/ad_rewarded.h"
#include "game/services/ad_settings.h"
#include "game/services/ad_wrapper.h"
#include "game/services/stats_wrapper.h"
#include "tests/game/services/fake_ad_network.h"
#include "tests/game/services/fixture.h"

namespace quarrow::test {
namespace {

using platform::LogLevel;

// Runs the interstitial, rewarded and banner channels against a fake network that records calls
// with their times. Start attaches the network, creates the wrapper and lets the fake deliver its
// queued results late in each frame. Tests play the network's part by calling the channels'
// handlers directly, then compare the recorded calls, the callbacks seen and the queued analytics
// reports. A frame lasts 0.25 s here, so four frames make one second.
class AdChannelsTest : public ServicesTest {
protected:
    // Attaches a fake network and creates the wrapper on it.
    FakeAdNetwork& Start(bool aFailLoads = false) {
        auto network = std::make_unique<FakeAdNetwork>();
        // Set before the wrapper exists, because start-up already asks for loads and their outcome
        // depends on it.
        network->failLoads = aFailLoads;
        // Taken before the move, which leaves the local pointer empty. The tests keep using the
        // network through this reference after ownership has passed on.
        FakeAdNetwork& ref = *network;
        // The network has to be attached before the wrapper is created, since the wrapper
        // initialises it during its own start-up.
        AdWrapper::AttachNetwork(std::move(network));
        _app.AddHook(platform::FramePhase::AfterLateUpdate, [&ref] { ref.Deliver(); });
        _wrapper = Create<AdWrapper>("Ads");
        return ref;
    }
    // The names of the analytics reports made so far (they wait in the queue: no analytics runs here).
    static std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const PendingItem& item : StatsWrapper::Pending()) {
            std::string text = item.id.name;
            // A report may have no properties; then the text is the bare name, as in
            // "AdBannerClick". Otherwise each pair is added, as in "AdBannerError code=-1009".
            if (item.properties) {
                for (const auto& [k, v] : *item.properties)
                    text += " " + k + "=" + v;
            }
            out.push_back(text);
        }
        return out;
    }
    // Stays null until Start has run. The object belongs to the world, so the fixture doesn't
    // delete it.
    AdWrapper* _wrapper = nullptr;
};

TEST_F(AdChannelsTest, StartUpInitialisesTheNetworkAndAsksForEveryFormat) {
    FakeAdNetwork& net = Start();
    EXPECT_TRUE(net.initialized);
    EXPECT_EQ(net.sdkKey, "AUTHORED-SDK-KEY-0000");
    EXPECT_EQ(net.Count("Load", AdFormat::Rewarded), 1);
    EXPECT_EQ(net.Count("Load", AdFormat::Interstitial), 1);
    EXPECT_EQ(net.Count("Load", AdFormat::Banner), 1);
    EXPECT_EQ(net.Count("Show", AdFormat::Banner), 1);
    // Every recorded call must carry the unit id of its own format, so a mix-up between channels
    // fails here even when the counts are right.
    for (const auto& call : net.calls) {
        const char* unit = call.format == AdFormat::Interstitial ? "inter-unit"
                           : call.format == AdFormat::Rewarded   ? "reward-unit"
                                                                 : "banner-unit";
        EXPECT_EQ(call.unit, unit);
    }
    // A request while one is loading, or while an ad is loaded, asks nothing more; a forced one does.
    AdWrapper::Interstitial().Request(false);
    EXPECT_EQ(net.Count("Load", AdFormat::Interstitial), 1);
    // The handler ends the loading state, and the entry in net.loaded makes the fake say that an
    // ad is there. With both, the next unforced request is turned away because of the loaded ad,
    // not because of a running load.
    AdWrapper::Interstitial().LoadedHandler();
    net.loaded.insert(AdFormat::Interstitial);
    AdWrapper::Interstitial().Request(false);
    EXPECT_EQ(net.Count("Load", AdFormat::Interstitial), 1);
    AdWrapper::Interstitial().Request(true);
    EXPECT_EQ(net.Count("Load", AdFormat::Interstitial), 2);
}

TEST_F(AdChannelsTest, InterstitialGoesThroughLoadShowAndCloseWithItsCallbacks) {
    FakeAdNetwork& net = Start();
    // The settings asset turns pacing on. With it off, readiness depends on the network alone.
    AdWrapper::SetIsUseDelayBetweenInterstitials(false);
    AdInterstitial& inter = AdWrapper::Interstitial();
    std::vector<std::string> seen;
    inter.OnReady([&] { seen.push_back("ready"); }).OnOpened([&] { seen.push_back("opened"); }).OnClosed([&] {
        seen.push_back("closed");
    });

    EXPECT_FALSE(inter.IsReady());
    net.loaded.insert(AdFormat::Interstitial);
    inter.LoadedHandler();
    EXPECT_TRUE(inter.IsReady());

    // One second passes, which is the time that DisplayedHandler records as the last show.
    Frames(4);
    inter.Show(InterPlace::LevelBetween);
    ASSERT_EQ(net.Count("Show", AdFormat::Interstitial), 1);
    // Given the enum, Show passes on the enumerator's name, not the "inter_level_between" text of
    // the placement table. Given text, it passes that text unchanged.
    EXPECT_EQ(net.calls.back().place, "LevelBetween");
    inter.Show("inter_level_between");
    EXPECT_EQ(net.calls.back().place, "inter_level_between");
    inter.DisplayedHandler();
    EXPECT_DOUBLE_EQ(inter.LastInterstitialTime(), 1.0);
    inter.ClickedHandler();
    // The shown ad is used up. If it still counted as loaded, the request made on closing would be
    // skipped.
    net.loaded.clear();
    const int loadsBefore = net.Count("Load", AdFormat::Interstitial);
    inter.HiddenHandler();
    EXPECT_EQ(net.Count("Load", AdFormat::Interstitial), loadsBefore + 1);  // the next one is asked for

    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "opened", "closed"}));
    // Show was called twice but one show is reported, as the report is made when the ad is
    // displayed. Both reports name the place of the latest Show.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AdInterShow place=inter_level_between",
                                                   "AdInterClick place=inter_level_between"}));

    // Callbacks stay until replaced or cleared.
    inter.HiddenHandler();
    EXPECT_EQ(seen.back(), "closed");
    // The second close adds one "closed" to the three entries before it.
    EXPECT_EQ(seen.size(), 4u);
    inter.ClearCallbacks();
    inter.LoadedHandler();
    inter.DisplayedHandler();
    inter.HiddenHandler();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(AdChannelsTest, AnInterstitialThatFailsToShowStillClosesSoThePlayGoesOn) {
    FakeAdNetwork& net = Start();
    AdInterstitial& inter = AdWrapper::Interstitial();
    int closed = 0;
    net.loaded.insert(AdFormat::Interstitial);
    inter.LoadedHandler();
    // The callback is set before Show in the same chain, so it is in place whatever outcome the
    // network reports.
    inter.ClearCallbacks().OnClosed([&] { ++closed; }).Show("inter_level_fail");
    EXPECT_EQ(net.Count("Show", AdFormat::Interstitial), 1);
    net.loaded.clear();
    const int loadsBefore = net.Count("Load", AdFormat::Interstitial);
    // A failed display must do the work of a close: run OnClosed once, report the code with the
    // place, and ask for the next ad. Code that waits for OnClosed would otherwise hang.
    inter.DisplayFailedHandler(-23);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AdInterError code=-23 place=inter_level_fail"}));
    EXPECT_EQ(net.Count("Load", AdFormat::Interstitial), loadsBefore + 1);
}

TEST_F(AdChannelsTest, PacingKeepsTheInterstitialBackForTheGapAfterAShow) {
    FakeAdNetwork& net = Start();
    AdInterstitial& inter = AdWrapper::Interstitial();
    net.loaded.insert(AdFormat::Interstitial);
    AdWrapper::SetIsUseDelayBetweenInterstitials(true);
    AdWrapper::SetDelayBetweenInterstitials(30.0f);

    EXPECT_TRUE(inter.IsReady());  // nothing shown yet
    inter.DisplayedHandler();
    // 116 frames are 29 s, one second short of the 30 s gap. The four frames that follow reach
    // exactly 30 s, which already counts as enough.
    Frames(4 * 29);
    EXPECT_FALSE(inter.IsReady());
    Frames(4);
    EXPECT_TRUE(inter.IsReady());

    // Pacing off: ready again right after a show.
    inter.DisplayedHandler();
    // No time passes between this check and the next one, so switching pacing off is what makes
    // the ad ready.
    EXPECT_FALSE(inter.IsReady());
    AdWrapper::SetIsUseDelayBetweenInterstitials(false);
    EXPECT_TRUE(inter.IsReady());
}

TEST_F(AdChannelsTest, RewardedPaysOnlyWhenTheRewardWasEarned) {
    FakeAdNetwork& net = Start();
    AdRewarded& rewarded = AdWrapper::Rewarded();
    std::vector<std::string> seen;
    rewarded.OnReady([&] { seen.push_back("ready"); })
        .OnOpened([&] { seen.push_back("opened"); })
        .OnClosed([&] { seen.push_back("closed"); })
        .OnSuccess([&] { seen.push_back("success"); })
        .OnFailure([&] { seen.push_back("failure"); })
        .OnClick([&] { seen.push_back("click"); });

    net.loaded.insert(AdFormat::Rewarded);
    rewarded.LoadedHandler();
    ASSERT_TRUE(rewarded.IsReady());
    rewarded.Show(RewardPlace::DebriefingCoins);
    EXPECT_EQ(net.Count("Show", AdFormat::Rewarded), 1);
    rewarded.DisplayedHandler();
    rewarded.ClickedHandler();
    // The reward arrives while the ad is still open. It sets the flag that the closing handler
    // later looks at to tell success from failure.
    rewarded.RewardReceivedHandler();
    EXPECT_TRUE(rewarded.IsGotReward());
    rewarded.HiddenHandler();
    // Success comes before closed, so code that reacts to the close can rely on the reward having
    // been given.
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "opened", "click", "success", "closed"}));

    // The next show clears the flag; closing without the reward is a failure.
    seen.clear();
    // The fake still has the format marked as loaded, so a second show is possible without another
    // load.
    rewarded.Show("reward_fail_skip_level");
    EXPECT_FALSE(rewarded.IsGotReward());
    rewarded.DisplayedHandler();
    rewarded.HiddenHandler();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "failure", "closed"}));

    seen.clear();
    rewarded.DisplayFailedHandler(7);
    // A rewarded ad that can't be displayed gives failure alone, with no closed after it. The
    // interstitial differs: there a failed display does run OnClosed.
    EXPECT_EQ(seen, (std::vector<std::string>{"failure"}));

    // The error names the place of the second show, because the place stays set until another Show
    // replaces it.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AdRewardShow place=DebriefingCoins",
                                                   "AdRewardClick place=DebriefingCoins",
                                                   "AdRewardShow place=reward_fail_skip_level",
                                                   "AdRewardError code=7 place=reward_fail_skip_level"}));
    rewarded.ClearCallbacks();
    seen.clear();
    rewarded.RewardReceivedHandler();
    rewarded.HiddenHandler();
    EXPECT_TRUE(seen.empty());
}

TEST_F(AdChannelsTest, BannerShowsHidesAndReportsItsOutcomes) {
    FakeAdNetwork& net = Start();
    AdBanner& banner = AdWrapper::Banner();
    EXPECT_FALSE(banner.IsBackground());
    // The background flag needs both a loaded banner and a banner that is meant to be shown.
    // Either one alone leaves it false, as the steps below show.
    banner.LoadedHandler();  // shown at start-up, so the loaded banner appears
    EXPECT_TRUE(banner.IsBackground());
    banner.Hide();
    EXPECT_FALSE(banner.IsBackground());
    EXPECT_EQ(net.Count("Hide", AdFormat::Banner), 1);
    banner.LoadedHandler();
    EXPECT_FALSE(banner.IsBackground());  // hidden: stays hidden

    // Start-up has already logged a Show line, which would satisfy the search below by itself.
    ClearLog();
    // With this switch on, Show returns before it even logs, so the missing line proves that the
    // call was dropped.
    _wrapper->hideBanner = true;
    banner.Show();
    EXPECT_FALSE(Logged(Msg("[AdBanner]", "Show.")));
    _wrapper->hideBanner = false;
    banner.Show();
    EXPECT_TRUE(Logged(Msg("[AdBanner]", "Show.")));
    banner.Destroy();
    EXPECT_FALSE(banner.IsBackground());
    EXPECT_EQ(net.Count("Destroy", AdFormat::Banner), 1);

    banner.ClickedHandler();
    banner.LoadFailedHandler(-1009);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AdBannerClick", "AdBannerError code=-1009"}));
    // A failed load leaves the channel waiting for its next try.
    EXPECT_TRUE(banner.IsWaitingReload());
}

// Every channel waits 2, 4, 8, 16, 32, 64, 64 ... seconds between failed loads, and a successful load
// starts the count again.
TEST_F(AdChannelsTest, FailedLoadsAreRetriedAfterDoublingWaitsUpTo64Seconds) {
    FakeAdNetwork& net = Start(/*aFailLoads=*/true);
    const std::vector<double> expectedGaps = {2, 4, 8, 16, 32, 64, 64, 64};
    double total = 0;
    for (double gap : expectedGaps)
        total += gap;
    // The waits add up to 254 s, which is 1016 frames. The two extra frames leave room for the
    // results that are delivered at the end of a frame.
    Frames(static_cast<int>(total * 4) + 2);

    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        SCOPED_TRACE(static_cast<int>(format));
        // Each failure report starts a wait; the next load comes when it is over.
        const std::vector<double> fails = net.Times("Fail", format);
        const std::vector<double> loads = net.Times("Load", format);
        // Nine loads: the one at start-up and one after each of the eight waits.
        ASSERT_EQ(loads.size(), expectedGaps.size() + 1);
        ASSERT_GE(fails.size(), expectedGaps.size());
        // Measured from the failure's report to the next load, not from load to load. Exact
        // comparison works because quarter seconds are stored without rounding.
        for (size_t i = 0; i < expectedGaps.size(); ++i)
            EXPECT_DOUBLE_EQ(loads[i + 1] - fails[i], expectedGaps[i]) << "attempt " << i + 1;
    }
    // The ninth load has failed as well, so the count is one more than the number of waits that
    // have ended.
    EXPECT_EQ(AdWrapper::Interstitial().RetryAttempt(), 9);
    EXPECT_EQ(AdWrapper::Rewarded().RetryAttempt(), 9);
    EXPECT_EQ(AdWrapper::Banner().RetryAttempt(), 9);
    // The rewarded channel says which attempt it is reloading for.
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_EQ(CountLogged(Msg("[AdRewarded]", "Wait for reload. Attempt: " + std::to_string(attempt))),
                  1);

    // A load that succeeds resets the count: the next failure waits 2 s again.
    net.failLoads = false;
    // 256 frames are 64 s, enough to finish the wait that the ninth failure began. Its load then
    // goes out with failures switched off.
    Frames(64 * 4);
    AdWrapper::Interstitial().LoadedHandler();
    EXPECT_EQ(AdWrapper::Interstitial().RetryAttempt(), 0);
    net.failLoads = true;
    AdWrapper::Interstitial().Request(true);
    // 9 frames are 2.25 s: the forced load's failure is delivered, the 2 s wait passes and the
    // retry goes out.
    Frames(9);
    const auto fails = net.Times("Fail", AdFormat::Interstitial);
    const auto loads = net.Times("Load", AdFormat::Interstitial);
    ASSERT_GE(fails.size(), 2u);
    // The retry has failed too by now, so the last failure belongs to it. The one before it is the
    // failure that started this wait.
    EXPECT_DOUBLE_EQ(loads.back() - fails[fails.size() - 2], 2.0);
    // The delay is 2 to the power of the attempt, held at 64: attempt 1 gives 2, attempt 6 gives
    // 64, and attempt 40 stays at 64 instead of growing out of range.
    EXPECT_EQ(AdChannel::ReloadDelay(1), 2.0f);
    EXPECT_EQ(AdChannel::ReloadDelay(6), 64.0f);
    EXPECT_EQ(AdChannel::ReloadDelay(40), 64.0f);
}

TEST_F(AdChannelsTest, RetriesEndWithTheWrapperAndNeverRunTwiceAtOnce) {
    FakeAdNetwork& net = Start(/*aFailLoads=*/true);
    // More failures while a wait is running do not start a second wait.
    AdWrapper::Interstitial().LoadFailedHandler(1);
    // Together with the failure of the start-up load this makes three failures within one wait.
    AdWrapper::Interstitial().LoadFailedHandler(1);
    Frames(2 * 4 + 1);
    // The start-up load and a single retry. The retry came within 2.25 s, so the further failures
    // neither added a wait nor lengthened the running one.
    EXPECT_EQ(net.Times("Load", AdFormat::Interstitial).size(), 2u);

    platform::World::Current().Destroy(_wrapper->gameObject());
    // Destroy takes effect with the frame, so the calls are counted after it.
    Frames(1);
    const size_t loads = net.calls.size();
    // 200 s is far beyond the longest wait of 64 s, so a retry that outlived the wrapper would
    // have shown up as a new call.
    Frames(200 * 4);
    EXPECT_EQ(net.calls.size(), loads);
    // Without a wrapper a failure has nothing to wait on: it is reported, not retried.
    AdWrapper::Rewarded().LoadFailedHandler(2);
    EXPECT_TRUE(Logged(Msg("[AdRewarded]", "No active wrapper to wait for a reload on.")));
}

}  // namespace
}  // namespace quarrow::test
