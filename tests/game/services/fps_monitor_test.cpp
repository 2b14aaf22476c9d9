// The frame-rate overlay (its number, clamp and refresh rate, watched values) and the build version.
#include "game/services/fps_monitor.h"

#include "game/services/ad_settings.h"
#include "game/services/build_version.h"
#include "game/services/stats_settings.h"
#include "platform/system/app_info.h"
#include "tests/game/services/fixture.h"
#include "tests/support/alloc_counter.h"

namespace quarrow::test {
namespace {

// A label that records what it was told to show, and when.
class RecordingLabel final : public TextSink {
    QUARROW_TYPE(RecordingLabel, TextSink)
public:
    // Copies the text, because a string_view may point into a buffer that its caller reuses for
    // the next refresh. Text() keeps the latest value even while record is off.
    void SetText(std::string_view aText) override {
        _text = aText;
        if (record) shown.push_back({std::string(aText), platform::Time::unscaledTime()});
    }
    std::string_view Text() const override { return _text; }
    struct Shown {
        std::string text;
        double at;
    };
    std::vector<Shown> shown;
    // Turned off by the allocation test: each entry in shown copies a string and may grow the
    // vector, and those allocations would be counted against the monitor.
    bool record = true;

private:
    std::string _text;
};

// Puts a monitor and two recording labels on one object, so a test drives frames through
// ServicesTest and then reads what reached each label.
class FpsMonitorTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base step cleans the world, so it has to run before the overlay is created;
        // afterwards it would wipe the overlay.
        ServicesTest::SetUp();
        platform::GameObject* overlay = platform::World::Current().CreateObject("FpsMonitor");
        _monitor = overlay->AddComponent<FpsMonitor>();
        _fps = overlay->AddComponent<RecordingLabel>();
        _version = overlay->AddComponent<RecordingLabel>();
        // The labels are wired after AddComponent, when the monitor's Awake has already run, so
        // the monitor has to pick them up later, on its first frame.
        _monitor->lblFps = _fps;
        _monitor->lblVersion = _version;
    }
    FpsMonitor* _monitor = nullptr;
    RecordingLabel* _fps = nullptr;
    RecordingLabel* _version = nullptr;
};

TEST_F(FpsMonitorTest, ShowsTheSmoothedRateClampedTo499) {
    // The first refresh comes on the first frame and shows the counter's first reading: one tenth of
    // the frame time as the average, so ten times the rate.
    Frames(1, 0.25f);
    // An ASSERT, since the next line indexes shown[0]. With 0.25 s, a tenth is 0.025 s, and 1 /
    // 0.025 gives 40.
    ASSERT_EQ(_fps->shown.size(), 1u);
    EXPECT_EQ(_fps->shown[0].text, "40");
    EXPECT_EQ(_monitor->Fps(), 40);

    // A steady 50 fps settles at 50; a much faster one shows 499, not more.
    for (int i = 0; i < 400; ++i)
        Frames(1, 0.02f);
    // 400 frames of 0.02 s are 8 s, long enough for the high first reading to fade out of the
    // average.
    EXPECT_EQ(_fps->Text(), "50");
    for (int i = 0; i < 400; ++i)
        Frames(1, 0.0005f);
    // The real rate here is 1 / 0.0005 = 2000. The 400 frames last only 0.2 s, about one refresh
    // interval, so the clamped number has to arrive within that short stretch.
    EXPECT_EQ(_fps->Text(), "499");
    EXPECT_EQ(_monitor->Fps(), 499);
}

TEST_F(FpsMonitorTest, RefreshesAtMostFiveTimesASecond) {
    Frames(1, 0.001f);
    // Drops the refresh made on the very first frame, so the count below starts right after a
    // refresh.
    _fps->shown.clear();
    for (int i = 0; i < 3000; ++i)
        Frames(1, 0.001f);  // three seconds at a thousand frames a second
    // Three seconds at one refresh per 0.2 s make 15. If each refresh lands one frame late, at
    // 0.201 s, only 14 fit, so both counts pass.
    ASSERT_GE(_fps->shown.size(), 14u);
    EXPECT_LE(_fps->shown.size(), 15u);
    // Checks neighbouring refreshes as well as the total, since a burst followed by a pause could
    // give the right count. The 1e-4 absorbs rounding in the summed frame times.
    for (size_t i = 1; i < _fps->shown.size(); ++i)
        EXPECT_GE(_fps->shown[i].at - _fps->shown[i - 1].at, 0.2 - 1e-4) << i;
}

TEST_F(FpsMonitorTest, RefreshingAllocatesNothing) {
    _fps->record = false;
    // One second of warm-up lets buffers and strings reach their working size before counting
    // starts.
    Frames(20, 0.05f);
    // Created after the warm-up so that first-use allocations stay out of the count. The 40 frames
    // that follow last 2 s and so span about ten refreshes.
    AllocationCounter counter;
    Frames(40, 0.05f);
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(FpsMonitorTest, VersionVisibilityRootAndWatchedValues) {
    _monitor->SetVersion("1.2.3");
    EXPECT_EQ(_monitor->Version(), "1.2.3");
    EXPECT_TRUE(_monitor->IsVisible());
    _monitor->SetVisible(false);
    EXPECT_FALSE(_monitor->IsVisible());
    _monitor->SetVisible(true);

    platform::GameObject* root = platform::World::Current().CreateObject("UiRoot");
    _monitor->SetRoot(root);
    EXPECT_EQ(_monitor->Root(), root);
    EXPECT_EQ(_monitor->transform()->parent(), root->transform());

    _monitor->Watch("speed", "3");
    _monitor->Watch("coins", "10");
    // Watching a known key replaces its value and keeps its place: speed stays first and now reads
    // 4.
    _monitor->Watch("speed", "4");
    EXPECT_EQ(_monitor->WatchKeys(), (std::vector<std::string>{"speed", "coins"}));
    EXPECT_EQ(_monitor->WatchValues(), (std::vector<std::string>{"4", "10"}));
    _monitor->Unwatch("speed");
    // Removing a key that isn't watched has no effect on the others.
    _monitor->Unwatch("missing");
    EXPECT_EQ(_monitor->WatchKeys(), (std::vector<std::string>{"coins"}));
    EXPECT_EQ(_monitor->WatchValues(), (std::vector<std::string>{"10"}));

    // Both ends are clamped: negatives become 0, and anything above 499 becomes 499.
    EXPECT_EQ(FpsMonitor::NumberText(-3), "0");
    EXPECT_EQ(FpsMonitor::NumberText(123), "123");
    EXPECT_EQ(FpsMonitor::NumberText(100000), "499");
}

TEST_F(FpsMonitorTest, CreatingWithoutTheRootOrTheOverlayReportsAndGivesNothing) {
    // Two separate failures are covered: first there is no root object, then the root exists but
    // the prefab doesn't load. Each returns null and is expected to log an error.
    EXPECT_EQ(FpsMonitor::Create("NoSuchRoot"), nullptr);
    platform::World::Current().CreateObject("UiRoot");
    EXPECT_EQ(FpsMonitor::Create("UiRoot"), nullptr);  // the test assets have no overlay prefab
    EXPECT_EQ(Lines(platform::LogLevel::Error).size() >= 2u, true);
}

class BuildVersionTest : public ServicesTest {};

TEST_F(BuildVersionTest, AnAuthoredValueIsShownAndAnEmptyOneIsFilledFromTheBuild) {
    EXPECT_EQ(BuildVersion().value, "0");
    EXPECT_EQ(BuildVersion::Current(), "7.3.1-test");

    // Loaded assets are dropped before the root moves; otherwise the value cached from the test
    // assets could be returned again.
    platform::Resources::UnloadAll();
    platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
    EXPECT_EQ(BuildVersion::Current(), platform::AppInfo::Version());
    // Without this check the comparison above would also pass if both versions were empty.
    EXPECT_FALSE(platform::AppInfo::Version().empty());

    platform::Resources::UnloadAll();
    // The data folder is fresh and holds no version asset, so this covers the fallback when
    // nothing can be loaded.
    platform::Resources::SetRoot(_data.path().string());
    EXPECT_EQ(BuildVersion::Current(), platform::AppInfo::Version());
}

// The game's own settings assets load as their types, with the defaults of a build that has no keys.
TEST_F(BuildVersionTest, TheGamesSettingsAssetsLoad) {
    platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
    const AdSettings* ads = platform::Resources::Load<AdSettings>(AdSettings::kPath);
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->debugModeMaxSdk);
    EXPECT_TRUE(ads->trackStats);
    EXPECT_EQ(ads->sdkKey, "");
    EXPECT_EQ(ads->android.interstitial, "");
    EXPECT_FALSE(ads->isUseDelayBetweenInterstitials);
    EXPECT_FLOAT_EQ(ads->delayBetweenInterstitials, 25.0f);
    const StatsSettings* stats = platform::Resources::Load<StatsSettings>(StatsSettings::kPath);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->apiKey, "");
    EXPECT_FALSE(stats->debugMode);
    EXPECT_NE(platform::Resources::Load<BuildVersion>(BuildVersion::kPath), nullptr);
    // The defaults alone could match even if a field failed to read, so the log must be free of
    // errors as well.
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace quarrow::test
