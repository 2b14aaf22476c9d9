// The analytics wrapper and its adapters: the queue before ready, fan-out to the adapters, what each
// adapter writes to its journal, user properties, logging, and that no key ever reaches a file or a log.
#include "game/services/stats_wrapper.h"

#include "game/services/ad_id.h"
#include "game/services/amplitude_adapter.h"
#include "game/services/facebook_adapter.h"
#include "game/services/game_analytics_adapter.h"
#include "game/services/stats_settings.h"
#include "game/services/track_id.h"
#include "tests/game/services/fixture.h"
#include "tests/game/services/json_lines.h"
#include "tests/platform/system/env_guard.h"

namespace quarrow::test {
namespace {

using moxwork::utils::A;
using moxwork::utils::Verbosity;
using platform::Json;
using platform::LogLevel;
using platform::test::ReadBytes;

// Shared helpers for the wrapper's tests. The journals are read again from the data directory on
// every call, so a list fetched before a Track does not grow and has to be asked for again
// afterwards.
class StatsWrapperTest : public ServicesTest {
protected:
    std::filesystem::path Amplitude() const { return DataFile("analytics/amplitude.jsonl"); }
    std::filesystem::path GameAnalytics() const { return DataFile("analytics/gameanalytics.jsonl"); }
    std::vector<Json> AmplitudeEvents() const { return Records(Amplitude(), "event"); }
    // Gives the ids in file order, so a test can compare both the content and the sequence of what
    // GameAnalytics was sent.
    std::vector<std::string> DesignIds() const {
        std::vector<std::string> out;
        for (const Json& j : Records(GameAnalytics(), "design"))
            out.push_back(j["eventId"].get<std::string>());
        return out;
    }
    // Creates the wrapper and lets its readiness wait run.
    StatsWrapper* StartReady() {
        // Creating the wrapper is not enough, because it turns ready only during a frame. A test
        // that needs the queueing stage calls Create itself and runs the frame later. The check is
        // an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
        StatsWrapper* wrapper = Create<StatsWrapper>("Stats");
        Frames(1);
        EXPECT_TRUE(StatsWrapper::IsReady());
        return wrapper;
    }
};

// An adapter that becomes ready only when told.
class LateAdapter final : public IAdapter, public ITracker {
public:
    // Set directly by the test. Initialize leaves it alone, so starting the adapter does not end
    // the wrapper's wait.
    bool ready = false;
    // One entry per call, in a different shape for each overload, so a test can tell which form of
    // Track the wrapper picked: "LevelFailed level=4" came in as a pair, "LevelFailed level=3
    // (list)" as a property list.
    std::vector<std::string> seen;
    // An id that differs from those of the three adapters the wrapper registers itself, so this
    // one stands beside them and replaces none.
    AdapterId Id() const override { return AdapterId::Firebase; }
    bool IsReady() const override { return ready; }
    int64_t SessionId() const override { return 1; }
    std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override {}
    void Track(const StatsEvent& aId) override { seen.push_back(aId.name); }
    void Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue) override {
        seen.push_back(aId.name + " " + std::string(aName) + "=" + std::string(aValue));
    }
    void Track(const StatsEvent& aId, const StatsProperties& aProperties) override {
        std::string text = aId.name;
        for (const auto& [k, v] : aProperties)
            text += " " + k + "=" + v;
        seen.push_back(text + " (list)");
    }
};

TEST_F(StatsWrapperTest, RegistersTheThreeAdaptersAndIsReadyAfterOneFrame) {
    StatsWrapper* wrapper = Create<StatsWrapper>("Stats");
    int ready = 0;
    // Subscribed before the first frame, since the event is raised during that frame and a later
    // subscriber would miss it.
    wrapper->EventReady.Subscribe([&] { ++ready; });
    EXPECT_EQ(StatsWrapper::Current(), wrapper);
    EXPECT_FALSE(StatsWrapper::IsReady());
    Frames(1);
    EXPECT_TRUE(StatsWrapper::IsReady());
    // Further frames must not raise the event again; the count stays at 1.
    Frames(3);
    EXPECT_EQ(ready, 1);

    ASSERT_NE(StatsWrapper::GetAdapter(AdapterId::Amplitude), nullptr);
    ASSERT_NE(StatsWrapper::GetAdapter(AdapterId::Facebook), nullptr);
    ASSERT_NE(StatsWrapper::GetAdapter(AdapterId::GameAnalytics), nullptr);
    // An id that the enum knows but nobody registered gives null, so callers have to check the
    // result.
    EXPECT_EQ(StatsWrapper::GetAdapter(AdapterId::AppMetrica), nullptr);
    EXPECT_EQ(StatsWrapper::GetAdapter(AdapterId::Amplitude)->Id(), AdapterId::Amplitude);
    EXPECT_EQ(StatsWrapper::Version(), "2.0");

    // Facebook takes no events, so it writes nothing.
    StatsWrapper::Track(TrackId::GameStarted);
    // No frame runs between the report and this check: once the wrapper is ready, a report is in
    // the file by the time Track returns.
    EXPECT_EQ(AmplitudeEvents().size(), 1u);
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"GameStarted"}));
    EXPECT_FALSE(std::filesystem::exists(DataFile("analytics/facebook.jsonl")));

    // The wrapper is destroyed within this call, so the pointer must not be used below. The static
    // Current has to be cleared with it, or later static calls would reach a dead object.
    platform::World::Current().DestroyImmediate(wrapper->gameObject());
    EXPECT_EQ(StatsWrapper::Current(), nullptr);
}

// Each form of Track gives one line per tracking adapter with the event's name and its properties.
TEST_F(StatsWrapperTest, EveryReportBecomesOneLinePerAdapter) {
    StartReady();
    struct Case {
        // A callable rather than data, so that each case can go through its own overload of Track.
        std::function<void()> track;
        // Values are text whatever type was passed in: the number 5 is expected as "5".
        Json amplitude;  // the event record, without its session id
        // The event name, then one part per property after a colon, with key and value joined
        // directly: code=-2 and place=inter_level_fail give
        // "AdInterError:code-2:placeinter_level_fail".
        std::string design;
    };
    const std::vector<Case> cases = {
        {[] { StatsWrapper::Track(TrackId::GameStarted); },
         {{"type", "event"}, {"event", "GameStarted"}},
         "GameStarted"},
        {[] { StatsWrapper::Track(TrackId::LevelCompleted, "level", 5); },
         {{"type", "event"}, {"event", "LevelCompleted"}, {"properties", {{"level", "5"}}}},
         "LevelCompleted:level5"},
        {[] {
             StatsWrapper::Track(TrackId::ReleasePrisoner, StatsProperties{{"count", "12"}});
         },
         {{"type", "event"}, {"event", "ReleasePrisoner"}, {"properties", {{"count", "12"}}}},
         "ReleasePrisoner:count12"},
        {[] {
             // Ad events come from a second enum but take the same route and produce the same
             // record layout as TrackId.
             StatsWrapper::Track(AdId::AdInterError,
                                 StatsProperties{{"code", "-2"}, {"place", "inter_level_fail"}});
         },
         {{"type", "event"},
          {"event", "AdInterError"},
          {"properties", {{"code", "-2"}, {"place", "inter_level_fail"}}}},
         "AdInterError:code-2:placeinter_level_fail"},
        {[] { StatsWrapper::Track(static_cast<TrackId>(42)); }, {{"type", "event"}, {"event", "42"}}, "42"},
    };
    // All cases share one wrapper and one pair of journals, so after case i each file must hold
    // exactly i + 1 events. A report written twice or lost shows up at the case that caused it.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        cases[i].track();
        std::vector<Json> events = AmplitudeEvents();
        // An ASSERT, because back() on an empty list would be undefined.
        ASSERT_EQ(events.size(), i + 1);
        Json last = events.back();
        // The session id changes from run to run, so only its presence is checked; it is then
        // removed to let the rest be compared as a whole.
        EXPECT_TRUE(last.contains("sessionId"));
        last.erase("sessionId");
        EXPECT_EQ(last, cases[i].amplitude);
        ASSERT_EQ(DesignIds().size(), i + 1);
        EXPECT_EQ(DesignIds().back(), cases[i].design);
    }
    // Properties keep the order they were given in.
    const std::string raw = ReadBytes(Amplitude());
    // The raw text is searched because parsing may not keep the key order. Only the AdInterError
    // case uses these two keys, so both hits lie in the same record.
    EXPECT_LT(raw.find("\"code\""), raw.find("\"place\""));
}

TEST_F(StatsWrapperTest, ReportsBeforeReadyAreReplayedInOrderThroughTheSameForms) {
    // No wrapper exists yet. The queue is static, so reports made this early are kept until one is
    // created and ready.
    StatsWrapper::Track(TrackId::GameStarted);
    StatsWrapper::Track(TrackId::LevelCompleted, "level", 5);
    StatsWrapper::Track(TrackId::UnlockBed, StatsProperties{{"count", "2"}});
    ASSERT_EQ(StatsWrapper::Pending().size(), 3u);
    // The pair form is turned into a one-entry property list when it is queued, with the number
    // already converted to text.
    EXPECT_EQ(*StatsWrapper::Pending()[1].properties, (StatsProperties{{"level", "5"}}));

    StatsWrapper* wrapper = Create<StatsWrapper>("Stats");
    StatsWrapper::Track(TrackId::UnlockTable, "count", 1);  // still before ready
    bool queueEmptyOnReady = false;
    // Looks at the queue from inside the handler, which proves that the replay is finished before
    // EventReady is raised. A handler that sends its own report therefore comes after the older
    // ones.
    wrapper->EventReady.Subscribe([&] { queueEmptyOnReady = StatsWrapper::Pending().empty(); });
    // The file may already exist with start-up records, so the test accepts either no file or a
    // file without events. The existence check comes first so that a missing file is not read.
    EXPECT_FALSE(std::filesystem::exists(Amplitude()) && !AmplitudeEvents().empty());
    Frames(1);

    EXPECT_TRUE(queueEmptyOnReady);
    EXPECT_TRUE(StatsWrapper::Pending().empty());
    // The queued pair reaches GameAnalytics with the same design id as a live report.
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"GameStarted", "LevelCompleted:level5",
                                                     "UnlockBed:count2", "UnlockTable:count1"}));
    std::vector<std::string> names;
    for (const Json& j : AmplitudeEvents())
        names.push_back(j["event"]);
    // The report made after creation but before ready stands last: both stages feed the same
    // queue.
    EXPECT_EQ(names, (std::vector<std::string>{"GameStarted", "LevelCompleted", "UnlockBed", "UnlockTable"}));
}

TEST_F(StatsWrapperTest, AnAdapterThatIsNeverReadyKeepsEveryReportQueued) {
    Create<StatsWrapper>("Stats");
    auto late = std::make_unique<LateAdapter>();
    // Taken before the move, since ownership passes to the wrapper's side and the test still needs
    // to flip the flag and read the calls.
    LateAdapter* adapter = late.get();
    // Registered before the first frame, so the readiness wait includes this adapter as well.
    StatsWrapper::Register(std::move(late));
    StatsWrapper::Track(TrackId::LevelFailed, "level", 3);
    StatsWrapper::Track(TrackId::GameStarted);
    Frames(20);
    // One adapter that is not ready holds back the whole wrapper, including the three that are.
    // The queue is kept over all 20 frames, with no report dropped or sent to part of the
    // adapters.
    EXPECT_FALSE(StatsWrapper::IsReady());
    EXPECT_EQ(StatsWrapper::Pending().size(), 2u);
    EXPECT_TRUE(adapter->seen.empty());

    // Nothing tells the wrapper about the change; it finds out by polling on the next frame.
    adapter->ready = true;
    Frames(1);
    EXPECT_TRUE(StatsWrapper::IsReady());
    // A queued pair is replayed through the properties form.
    EXPECT_EQ(adapter->seen, (std::vector<std::string>{"LevelFailed level=3 (list)", "GameStarted"}));
    StatsWrapper::Track(TrackId::LevelFailed, "level", 4);
    // A live pair goes straight to the pair overload, hence no "(list)" mark, unlike the same form
    // replayed from the queue.
    EXPECT_EQ(adapter->seen.back(), "LevelFailed level=4");
}

TEST_F(StatsWrapperTest, SentReportsAreLoggedVerboselyAndTheListFormOnlyAtVerbose) {
    StartReady();
    A::verbosity = Verbosity::Normal;
    // Drops the start-up lines, so the exact comparisons below see only what the reports
    // themselves log.
    ClearLog();
    StatsWrapper::Track(TrackId::LevelCompleted, StatsProperties{{"level", "2"}, {"x", "y"}});
    StatsWrapper::Track(TrackId::GameStarted);
    EXPECT_TRUE(Lines(LogLevel::Info).empty());
    EXPECT_EQ(DesignIds().size(), 2u);  // sent all the same

    A::verbosity = Verbosity::Verbose;
    StatsWrapper::Track(TrackId::LevelCompleted, StatsProperties{{"level", "2"}, {"x", "y"}});
    StatsWrapper::Track(TrackId::GameStarted);
    StatsWrapper::Track(TrackId::UnlockBed, "count", 3);
    StatsWrapper::Spent("bed", 50, "coins");
    // Each form has its own wording: a list is joined with commas, a bare event ends in a full
    // stop, a pair is shown in brackets. Spent takes item, amount and currency, but prints amount
    // and currency before the item.
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{
                                         Msg("[StatsWrapper]", "Sent LevelCompleted (level=2,x=y)"),
                                         Msg("[StatsWrapper]", "Sent GameStarted."),
                                         Msg("[StatsWrapper]", "Sent UnlockBed (count=3)"),
                                         Msg("[StatsWrapper]", "Spent: 50 (coins) on bed."),
                                     }));
}

TEST_F(StatsWrapperTest, UserPropertiesGoToAmplitudeAndToTheThreeDimensionsOfGameAnalytics) {
    StartReady();
    A::verbosity = Verbosity::Verbose;
    // GameAnalytics takes the property name as a dimension number, so "1" and "3" fit while
    // "cohort" below is refused with a log line.
    StatsWrapper::SetUserProperty("1", "whale");
    StatsWrapper::SetUserProperty("3", "eu");
    // Clears the lines of the two accepted properties, so the messages checked next can only come
    // from "cohort".
    ClearLog();
    StatsWrapper::SetUserProperty("cohort", "b");

    EXPECT_TRUE(Logged(Msg("[GameAnalyticsAdapter]", "Dimension `cohort` not available!")));
    EXPECT_TRUE(Logged(Msg("[StatsWrapper]", "SetUserProperty: `cohort`=`b`")));
    const std::vector<Json> dimensions = Records(GameAnalytics(), "dimension");
    // The refused property leaves no record here, not even an empty one.
    EXPECT_EQ(dimensions, (std::vector<Json>{{{"type", "dimension"}, {"dimension", 1}, {"value", "whale"}},
                                             {{"type", "dimension"}, {"dimension", 3}, {"value", "eu"}}}));
    const std::vector<Json> identify = Records(Amplitude(), "identify");
    // Amplitude has no such restriction and records all three properties, so index 2 is the one
    // GameAnalytics refused.
    ASSERT_EQ(identify.size(), 3u);
    EXPECT_EQ(identify[2], (Json{{"type", "identify"}, {"setOnce", {{"cohort", "b"}}}}));
}

TEST_F(StatsWrapperTest, SessionAndDeviceIds) {
    // The adapters are built without a wrapper and not initialized, which shows the ids they give
    // out before start-up.
    AmplitudeAdapter amplitude;
    FacebookAdapter facebook;
    GameAnalyticsAdapter ga;
    // The id may differ from call to call before start-up, so the range is sampled 50 times per
    // adapter. The lower bound 1000 is allowed, the upper bound 9999 is not.
    for (int i = 0; i < 50; ++i) {
        for (const IAdapter* adapter : std::initializer_list<const IAdapter*>{&amplitude, &facebook, &ga}) {
            const int64_t id = adapter->SessionId();
            EXPECT_GE(id, 1000);
            EXPECT_LT(id, 9999);
            EXPECT_EQ(adapter->DeviceId(), "<Undefined>");
        }
    }
    amplitude.Initialize();
    ASSERT_TRUE(amplitude.IsReady());
    // After Initialize the id has to stay the same between calls, or the events of one session
    // would be split.
    EXPECT_EQ(amplitude.SessionId(), amplitude.SessionId());
    // The current time in milliseconds lies above this bound, while a four-digit id from before
    // start-up cannot reach it.
    EXPECT_GT(amplitude.SessionId(), 1000000000000LL);  // milliseconds since 1970
}

TEST_F(StatsWrapperTest, TrackingAuthorizationStartsGameAnalyticsWhateverTheAnswer) {
    const std::vector<std::pair<TrackingAuthorization, std::string>> cases = {
        {TrackingAuthorization::NotDetermined, "ATT Not Determined."},
        {TrackingAuthorization::Restricted, "ATT Restricted."},
        {TrackingAuthorization::Denied, "ATT Denied."},
        {TrackingAuthorization::Authorized, "ATT Authorized."}};
    for (const auto& [result, text] : cases) {
        // A fresh adapter for each answer, because the handler leaves the previous one ready.
        GameAnalyticsAdapter ga;
        EXPECT_FALSE(ga.IsReady());
        ga.Track(StatsEvent::Of(TrackId::GameStarted));  // not ready: nothing is sent
        ga.TrackingAuthorizationHandler(result);
        EXPECT_TRUE(ga.IsReady());
        EXPECT_TRUE(Logged(Msg("[GameAnalyticsAdapter]", text)));
    }
    // Checked after all four adapters became ready: the early reports were dropped, not held back.
    // Queueing is the wrapper's job, and an adapter used directly has none.
    EXPECT_TRUE(DesignIds().empty());
}

TEST_F(StatsWrapperTest, FacebookStartUpReportsAreLogged) {
    FacebookAdapter facebook;
    facebook.InitCallback(false, true, "app-id");
    EXPECT_TRUE(facebook.IsReady());
    // The flags are printed with a capital letter, as 'True' and 'False', and follow the order of
    // the callback's arguments.
    EXPECT_TRUE(Logged(Msg("[FacebookAdapter]", "IsLoggedIn='False' IsInitialized='True', AppID='app-id'")));
    facebook.HideUnityHandler(true);
    EXPECT_TRUE(Logged(Msg("[FacebookAdapter]", "Success - IsGameShown: True")));
}

TEST_F(StatsWrapperTest, TheApiKeyIsUsedButNeverWrittenNorLogged) {
    platform::test::EnvGuard env;
    // Null clears the variable, so a key set on the machine running the test cannot hide the one
    // from the settings asset.
    env.Set(StatsSettings::kApiKeyEnvVar, nullptr);
    ASSERT_NE(StatsWrapper::Settings(), nullptr);
    EXPECT_EQ(StatsWrapper::Settings()->ApiKey(), "AUTHORED-API-KEY-0000");
    env.Set(StatsSettings::kApiKeyEnvVar, "FROM-ENV-API-KEY-1111");
    // The environment wins over the asset, and the new value shows at once although no wrapper was
    // started in between.
    EXPECT_EQ(StatsWrapper::Settings()->ApiKey(), "FROM-ENV-API-KEY-1111");

    // Raised before start-up so that the detailed lines of every step below are written and can be
    // searched.
    A::verbosity = Verbosity::Verbose;
    StartReady();
    StatsWrapper::Track(TrackId::LevelCompleted, "level", 1);
    StatsWrapper::SetUserProperty("1", "x");
    const std::vector<Json> init = Records(Amplitude(), "init");
    ASSERT_EQ(init.size(), 1u);
    // The journal tells only whether a key was present, which is enough to diagnose a wrong setup
    // without storing the key.
    EXPECT_EQ(init[0]["hasApiKey"], true);
    EXPECT_EQ(init[0]["debugMode"], true);
    for (const auto& file : std::filesystem::recursive_directory_iterator(_data.path())) {
        if (!file.is_regular_file()) continue;
        // Both test keys contain this fragment, so one search covers the asset's key and the
        // environment's. Every regular file in the data directory is searched, not just the
        // journals.
        EXPECT_EQ(ReadBytes(file.path()).find("API-KEY"), std::string::npos) << file.path();
    }
    for (const std::string& line : Lines())
        EXPECT_EQ(line.find("API-KEY"), std::string::npos) << line;
}

TEST_F(StatsWrapperTest, MissingSettingsAssertAndAmplitudeStartsWithoutAKey) {
    // Points the resource root at the test's data directory, where the settings asset cannot be
    // found.
    platform::Resources::SetRoot(_data.path().string());
    // Also checks that the wrapper still becomes ready: missing settings are reported but do not
    // stop the start.
    StartReady();
    const auto asserts = Lines(LogLevel::Assert);
    EXPECT_NE(std::find(asserts.begin(), asserts.end(), Msg("[StatsWrapper]", "Can't load StatsSettings!")),
              asserts.end());
    const std::vector<Json> init = Records(Amplitude(), "init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["hasApiKey"], false);
}

TEST_F(StatsWrapperTest, JournalsStayBoundedWhileTheGameKeepsReporting) {
    // Set before the wrapper starts, so the small limit holds from the first record.
    AnalyticsJournal::sizeLimit = 2048;
    StartReady();
    // A design id alone takes at least 22 bytes here, so 500 reports need over 11,000 bytes and
    // must overflow the 2048-byte limit several times.
    for (int i = 0; i < 500; ++i)
        StatsWrapper::Track(TrackId::ReleasePrisoner, "count", i);
    for (const char* name : {"amplitude", "gameanalytics"}) {
        const auto file = DataFile(std::string("analytics/") + name + ".jsonl");
        const auto rotated = DataFile(std::string("analytics/") + name + ".1.jsonl");
        // An ASSERT, because file_size throws for a missing file. With one rotated file beside the
        // current one, a journal takes at most 4096 bytes.
        ASSERT_TRUE(std::filesystem::exists(rotated)) << name;
        EXPECT_LE(std::filesystem::file_size(file), 2048u) << name;
        EXPECT_LE(std::filesystem::file_size(rotated), 2048u) << name;
    }
    // The newest report is the last line of the current file.
    EXPECT_EQ(DesignIds().back(), "ReleasePrisoner:count499");
}

}  // namespace
}  // namespace quarrow::test
