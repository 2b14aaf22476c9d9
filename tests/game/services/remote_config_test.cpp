// Remote configuration: defaults, service values, debug keys, A/B decisions, splitting and numbers, the
// update event and its one-shot callback, the local override file, and how the interstitial settings
// read the three game keys.
#include "game/services/remote_config.h"

#include "game/services/ad_interstitial.h"
#include "game/services/config_id.h"
#include "game/services/decision.h"
#include "game/services/i_remote_config_service.h"
#include "game/services/interstitial_settings.h"
#include "game/services/local_config_service.h"
#include "tests/game/services/fake_ad_network.h"
#include "tests/game/services/fixture.h"

namespace quarrow::test {
namespace {

using moxwork::utils::A;
using moxwork::utils::Verbosity;
using platform::LogLevel;
using platform::test::WriteBytes;

// An in-memory service driven by hand. Setting ready alone changes what lookups see without any
// event, while Deliver also raises the update, so a test picks whether it is checking values or
// notifications.
class FakeConfigService final : public IRemoteConfigService {
public:
    bool ready = false;
    // The transparent comparator std::less<> lets GetValue search with a string_view without
    // building a temporary string for the lookup.
    std::map<std::string, std::string, std::less<>> values;
    int fetches = 0;
    bool IsReady() const override { return ready; }
    // Answers from the map whatever ready says. The caller passes the default in, so a key the map
    // lacks gives back the caller's own text.
    std::string GetValue(std::string_view aKey, std::string_view aDefault) const override {
        auto it = values.find(aKey);
        return it != values.end() ? it->second : std::string(aDefault);
    }
    std::string GetContent() const override { return "{\"fake\":true}"; }
    void Fetch() override { ++fetches; }
    // The flag goes up before the event is raised, so a handler that reads values during the
    // update already finds the service ready.
    void Deliver() {
        ready = true;
        EventUpdated.Raise();
    }
};

// Builds one entry for the configs list. The arguments are taken by value and moved in, and a
// plain config value leaves the decision list empty.
ConfigItem Item(ConfigKind aKind, std::string aName, std::string aDefault,
                std::vector<DecisionItem> aDecisions = {}) {
    ConfigItem item;
    item.kind = aKind;
    item.name = std::move(aName);
    item.defaultValue = std::move(aDefault);
    item.decisions = std::move(aDecisions);
    return item;
}

class RemoteConfigTest : public ServicesTest {
protected:
    // A remote configuration with the three game keys and two A/B tests, on a fake service.
    FakeConfigService& Start() {
        auto service = std::make_unique<FakeConfigService>();
        // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
        // object where it is, so the test can go on changing the service after handing over
        // ownership.
        FakeConfigService& ref = *service;
        // Attached before the component is created, so the component meets the fake from its
        // start.
        RemoteConfig::AttachService(std::move(service));
        _config = Create<RemoteConfig>("Config");
        _a = Create<DecisionA>("A");
        _b = Create<DecisionB>("B");
        // The order and the defaults matter. A later test blanks the default of InterDebrief
        // through index 0, and the default `Z` of Shop matches none of its decisions, which is
        // what lets a test reach the case with no decision at all.
        _config->configs = {
            Item(ConfigKind::Config, "InterDebrief", "after"),
            Item(ConfigKind::Config, "InterSetup", "1/20"),
            Item(ConfigKind::Config, "InterFromLvl", "2"),
            Item(ConfigKind::ABTest, "Colors", "A", {{"A", _a}, {"B", _b}}),
            Item(ConfigKind::ABTest, "Shop", "Z", {{"A", _a}}),
        };
        return ref;
    }
    // Compares whole warning lines, tag included, against everything logged since the last
    // ClearLog. Clear the log first when an earlier step could have left the same line.
    bool Warned(const std::string& aText) const {
        const auto w = Lines(LogLevel::Warning);
        return std::find(w.begin(), w.end(), Msg("[RemoteConfig]", aText)) != w.end();
    }
    RemoteConfig* _config = nullptr;
    DecisionA* _a = nullptr;
    DecisionB* _b = nullptr;
};

TEST_F(RemoteConfigTest, ValuesComeFromDefaultsThenDebugKeysThenTheService) {
    FakeConfigService& service = Start();
    EXPECT_TRUE(Logged(Msg("[RemoteConfig]", "Initialized.")));
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "after");
    EXPECT_EQ(RemoteConfig::GetKey(ConfigId::InterDebrief), "after");

    // While the service has no values a debug key stands in for it.
    RemoteConfig::SetDebugKey(ConfigId::InterDebrief, "before");
    EXPECT_TRUE(Logged(Msg("[RemoteConfig]", "Set debug key `before` for `InterDebrief` test.")));
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "before");
    // A second debug key for the same name replaces the first instead of being refused or queued.
    RemoteConfig::SetDebugKey(ConfigId::InterDebrief, "never");
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "never");

    // Once it has values, config values come from it (its default when it lacks the key) ...
    service.values["InterDebrief"] = "server";
    // Flipped directly, without Deliver: lookups ask the service at the time of the call and need
    // no update event to notice that it is ready.
    service.ready = true;
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "server");
    // The fake holds no value for this key, so it hands back the default it was given, the `2`
    // from the configs list.
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterFromLvl), "2");
    // ... but GetKey still lets the debug key win.
    EXPECT_EQ(RemoteConfig::GetKey(ConfigId::InterDebrief), "never");
    EXPECT_TRUE(Lines(LogLevel::Warning).empty());
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(RemoteConfigTest, MissingKeysAndWrongKindsAreReportedAndStillAnswered) {
    FakeConfigService& service = Start();
    // An unknown name is answered with an empty item rather than a failure: the error is logged,
    // the kind check still runs on that item, and its empty default becomes the result.
    EXPECT_EQ(RemoteConfig::GetConfig("Nope"), "");
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{Msg("[RemoteConfig]", "Can't find `Nope` test! (-1)")}));
    // The empty item is an A/B test, so asking it as a config value warns too.
    EXPECT_TRUE(Warned("Requesting `Nope` as config value but it's a `ABTest` value."));
    // Once the service is ready it is asked even for a name missing from the configs list, so the
    // server can supply a value the component knows nothing about.
    service.ready = true;
    service.values["Nope"] = "from server";
    EXPECT_EQ(RemoteConfig::GetConfig("Nope"), "from server");

    ClearLog();
    // A wrong kind costs a warning, not the answer: the item's default comes back as for a config
    // value.
    EXPECT_EQ(RemoteConfig::GetConfig("Colors"), "A");
    EXPECT_TRUE(Warned("Requesting `Colors` as config value but it's a `ABTest` value."));
    // In the other direction there is nothing to return, because a config item carries no
    // decisions, so callers must be ready for null.
    EXPECT_EQ(RemoteConfig::GetDecision(ConfigId::InterSetup), nullptr);
    EXPECT_TRUE(Warned("Requesting `InterSetup` as ABTest value but it's a `Config` value."));
}

TEST_F(RemoteConfigTest, DecisionsFollowTheServerVariantDebugKeysAndTheDefault) {
    FakeConfigService& service = Start();
    EXPECT_EQ(RemoteConfig::GetDecision("Colors"), _a);
    // The keys come back in the order the decisions are listed in the item.
    EXPECT_EQ(RemoteConfig::GetKeys("Colors"), (std::vector<std::string>{"A", "B"}));

    service.ready = true;
    service.values["Colors"] = "B";
    A::verbosity = Verbosity::Verbose;
    // The server's text is matched against the keys of the item's decisions, so `B` gives the
    // second one although the default is `A`.
    EXPECT_EQ(RemoteConfig::GetDecision("Colors"), _b);
    EXPECT_TRUE(Logged(Msg("[RemoteConfig]", "Select decision `B`.")));
    // With the service ready, a debug key still wins for an A/B test.
    RemoteConfig::SetDebugKey("Colors", "A");
    EXPECT_EQ(RemoteConfig::GetDecision("Colors"), _a);
    EXPECT_TRUE(Logged(Msg("[RemoteConfig]", "Select decision `A` by debug key.")));
    // Without this the debug key `A` would go on winning, and the server's `C` below would never
    // be looked up.
    RemoteConfig::ClearDebugKeys();

    // A variant no decision carries falls back to the default decision ...
    service.values["Colors"] = "C";
    ClearLog();
    EXPECT_EQ(RemoteConfig::GetDecision("Colors"), _a);
    EXPECT_TRUE(Warned("Can't find `C` decision! Try to select default decision."));
    EXPECT_TRUE(Logged(Msg("[RemoteConfig]", "Selected default `A` decision.")));
    // ... and when the default is missing too there is none.
    service.values["Shop"] = "Q";
    // Two misses in a row: `Q` is not a key of Shop, and neither is its default `Z`, so the
    // fallback finds nothing either and the result is null.
    EXPECT_EQ(RemoteConfig::GetDecision("Shop"), nullptr);
    EXPECT_TRUE(Warned("Can't find `Q` decision! Try to select default decision."));

    // Colors still has the unknown variant `C` here, so this is the default decision A. The log is
    // cleared after the lookup, which leaves just the two lines written by Execute for the exact
    // comparison.
    Decision* chosen = RemoteConfig::GetDecision("Colors");
    ClearLog();
    chosen->Execute();
    _b->Execute();
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{"Test decision A.", "Test decision B."}));
}

TEST_F(RemoteConfigTest, NumbersAndSplitValues) {
    // The whole text must be one decimal number that fits an int. Spaces around it and a single
    // leading sign are accepted; a fraction, a trailing separator, a hex prefix, a second sign or
    // an overflow gives -1. Negative numbers such as -3 pass through, so a caller cannot tell a
    // stored -1 from a failure.
    const std::vector<std::pair<std::string, int>> ints = {
        {"12", 12},  {"-3", -3}, {"+4", 4},           {" 7 ", 7},  {"1.5", -1}, {"", -1},
        {"abc", -1}, {"3/", -1}, {"99999999999", -1}, {"+-1", -1}, {"0x10", -1}};
    FakeConfigService& service = Start();
    service.ready = true;
    for (const auto& [text, expected] : ints) {
        service.values["InterFromLvl"] = text;
        EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), expected) << '"' << text << '"';
    }

    // The result has one part more than there are separators, and empty parts are kept: `3/` has
    // one separator and gives `3` and an empty text. Callers that compare lengths rely on this,
    // and even an empty text yields one part.
    EXPECT_EQ(RemoteConfig::Split("3/", '/'), (std::vector<std::string>{"3", ""}));
    EXPECT_EQ(RemoteConfig::Split("", '/'), (std::vector<std::string>{""}));
    EXPECT_EQ(RemoteConfig::Split("a//b", '/'), (std::vector<std::string>{"a", "", "b"}));

    service.values["InterSetup"] = "3/";
    int pair[2] = {1, 20};
    // The array goes in holding the defaults and comes out holding the results. `3/` splits into
    // two parts, which matches the array's length; `3` is stored, and the empty second part is no
    // number, so 20 stays.
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', pair);
    EXPECT_EQ(pair[0], 3);
    EXPECT_EQ(pair[1], 20);

    std::string texts[2] = {"x", "y"};
    service.values["InterSetup"] = "a/b/c";
    RemoteConfig::GetConfig(ConfigId::InterSetup, '/', texts);
    // Three parts do not fit an array of two, so nothing is written, not even the parts that would
    // fit. The length is checked before the first element is touched.
    EXPECT_EQ(texts[0], "x");
    EXPECT_TRUE(Warned("Length of config values is not equals to server version! (value=a/b/c)"));
    service.values["InterSetup"] = "a/b";
    RemoteConfig::GetConfig(ConfigId::InterSetup, '/', texts);
    EXPECT_EQ(texts[0], "a");
    EXPECT_EQ(texts[1], "b");
}

TEST_F(RemoteConfigTest, BeforeTheComponentExistsLookupsGiveDefaultsWithoutErrors) {
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    // Asking for the instance too early gives null and logs one assert line. IsInitialized is the
    // quiet way to test, as the single line in the list below shows.
    EXPECT_EQ(RemoteConfig::Current(), nullptr);
    EXPECT_EQ(Lines(LogLevel::Assert),
              (std::vector<std::string>{Msg("[RemoteConfig]", "Not initialized yet!")}));
    // Here the empty item comes without the error that an unknown name logs once the component
    // exists, so early lookups do not fill the log.
    EXPECT_EQ(RemoteConfig::GetConfigItem(ConfigId::InterSetup).name, "");
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
    EXPECT_EQ(RemoteConfig::GetDecision("Colors"), nullptr);
    EXPECT_TRUE(RemoteConfig::GetKeys("Colors").empty());
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), -1);
    // The callback would fail the test if it ever ran.
    RemoteConfig::OnConfigUpdate([] { FAIL(); });  // ignored
}

// The bootstrap's pattern: a handler that unsubscribes itself on its first call reacts to the first
// update only; the one-shot callback likewise runs once.
TEST_F(RemoteConfigTest, UpdatesRaiseTheEventAndTheOneShotCallback) {
    FakeConfigService& service = Start();
    EXPECT_EQ(service.fetches, 0);
    Frames(1);
    EXPECT_EQ(service.fetches, 1);  // asked for on the first frame

    int handled = 0, callbacks = 0, events = 0;
    // Declared ahead of the call because the handler captures it by reference and reads it when
    // the event is raised, after the assignment has been made. It must outlive the subscription.
    platform::Subscription first;
    first = _config->EventConfigUpdate.Subscribe([&] {
        // Unsubscribing while the event is being raised must not disturb the other handlers: the
        // one subscribed next still counts all three updates.
        _config->EventConfigUpdate.Unsubscribe(first);
        ++handled;
    });
    _config->EventConfigUpdate.Subscribe([&] { ++events; });
    RemoteConfig::OnConfigUpdate([&] { ++callbacks; });
    A::verbosity = Verbosity::Verbose;

    service.Deliver();
    service.Deliver();
    service.Deliver();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(CountLogged(Msg("[RemoteConfig]", "Got configuration from GA.")), 3);
    EXPECT_TRUE(Logged(Msg("[RemoteConfig]", "JSON: {\"fake\":true}")));

    // A destroyed component hears nothing more.
    platform::World::Current().DestroyImmediate(_config->gameObject());
    // Destroying the component also ends its subscription to the service, which lives on. A
    // leftover subscription would call into a destroyed object at the next delivery.
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    service.Deliver();
    EXPECT_EQ(events, 3);
}

TEST_F(RemoteConfigTest, TheLocalFileOverridesDefaultsOnTheFirstFrame) {
    WriteBytes(
        DataFile(LocalConfigService::kFileName),
        R"({ "InterDebrief": "before", "InterFromLvl": 3, "InterSetup": "0/30", "Odd": [1], "Flag": true })");
    // Created directly instead of through Start, which would attach the fake; without an attached
    // service the local file is what gets read.
    RemoteConfig* config = Create<RemoteConfig>("Config");
    config->configs = {
        Item(ConfigKind::Config, "InterDebrief", "after"), Item(ConfigKind::Config, "InterSetup", "1/20"),
        Item(ConfigKind::Config, "InterFromLvl", "2"),     Item(ConfigKind::Config, "Odd", "kept"),
        Item(ConfigKind::Config, "Flag", "false"),         Item(ConfigKind::Config, "Absent", "mine")};
    int updates = 0;
    config->EventConfigUpdate.Subscribe([&] { ++updates; });
    // The file is on disk already but has not been read, so until the first frame a lookup gives
    // the default.
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "after");
    Frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(RemoteConfig::Service().IsReady());
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "before");
    // The JSON number 3 is kept as the text `3` and parsed again on request, just as the boolean
    // becomes the text `true`.
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(ConfigId::InterFromLvl), 3);
    EXPECT_EQ(RemoteConfig::GetConfig("Flag"), "true");
    // An array cannot be held as text, so that key is skipped with a warning and then counts as
    // absent, which gives the default.
    EXPECT_EQ(RemoteConfig::GetConfig("Odd"), "kept");
    EXPECT_EQ(RemoteConfig::GetConfig("Absent"), "mine");
    EXPECT_EQ(Lines(LogLevel::Warning).size(), 1u);  // the array value
    // The content is written out from the accepted values: in file order, with numbers and
    // booleans as quoted text and the array key left out.
    EXPECT_EQ(RemoteConfig::Service().GetContent(),
              R"({"InterDebrief":"before","InterFromLvl":"3","InterSetup":"0/30","Flag":"true"})");
    // The update belongs to the first frame alone; later frames neither repeat it nor read the
    // file into another one.
    Frames(10);
    EXPECT_EQ(updates, 1);
}

// The empty string in the list stands for having no file at all. The other entries cover text that
// is not JSON, JSON that is not an object, and an object that breaks off.
TEST_F(RemoteConfigTest, WithoutAFileOrWithABrokenOneEveryKeyKeepsItsDefault) {
    for (const char* content : {"", "not json", "[1, 2]", "{\"InterDebrief\": "}) {
        SCOPED_TRACE(content);
        // Each round starts from nothing. Otherwise the component and the values from the round
        // before would answer the lookups, and its log lines would spoil the warning count.
        RemoteConfig::Reset();
        platform::World::Current().Reset();
        ClearLog();
        if (*content) {
            WriteBytes(DataFile(LocalConfigService::kFileName), content);
        } else {
            std::filesystem::remove(DataFile(LocalConfigService::kFileName));
        }
        RemoteConfig* config = Create<RemoteConfig>("Config");
        config->configs = {Item(ConfigKind::Config, "InterDebrief", "after")};
        int updates = 0;
        config->EventConfigUpdate.Subscribe([&] { ++updates; });
        Frames(1);
        // The update is raised even when nothing could be read, so code that waits for the first
        // configuration still gets its signal.
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "after");
        // A missing file is a normal state and stays silent, while an unreadable one is worth
        // exactly one warning.
        EXPECT_EQ(Lines(LogLevel::Warning).size(), *content ? 1u : 0u);
    }
}

// A local file whose value is nested a million levels deep (30,000 in the sanitizer build, whose larger
// frames overflow sooner) is refused while reading, naming the file, and every key keeps its default.
TEST_F(RemoteConfigTest, AHostilelyNestedLocalFileIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kLevels = 30000;
#else
    constexpr int kLevels = 1000000;
#endif
    const std::filesystem::path file = DataFile(LocalConfigService::kFileName);
    // The brackets are balanced, so the text is valid JSON and depth is the sole reason to refuse
    // it. InterSetup follows the deep value to show what becomes of the rest of the file.
    WriteBytes(file, "{\"InterDebrief\": " + std::string(kLevels, '[') + std::string(kLevels, ']') +
                         ", \"InterSetup\": \"0/30\"}");
    RemoteConfig* config = Create<RemoteConfig>("Config");
    config->configs = {Item(ConfigKind::Config, "InterDebrief", "after"),
                       Item(ConfigKind::Config, "InterSetup", "1/20")};
    Frames(1);
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterDebrief), "after");
    // The value `0/30` is not taken although it is harmless by itself: the file is refused as a
    // whole, not key by key.
    EXPECT_EQ(RemoteConfig::GetConfig(ConfigId::InterSetup), "1/20");
    const auto errors = Lines(LogLevel::Error);
    // An ASSERT rather than an EXPECT, because the next check reads the first element and an empty
    // list must stop the test here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string() + ": the file is nested more than 200 levels deep"),
              std::string::npos)
        << errors[0];
}

// The setting has two parts, a flag and a gap in seconds, with the defaults 1 and 20. `0/30` turns
// pacing off and sets 30 s. `2/` keeps it on, since any non-zero flag here means on, and its empty
// second part leaves 20. A wrong number of parts changes neither and logs the length warning.
TEST_F(RemoteConfigTest, InterSetupSetsThePacingFromTheFirstUpdate) {
    struct Case {
        std::string value;
        bool use;
        float delay;
        bool lengthWarning;
    };
    const std::vector<Case> cases = {
        {"0/30", false, 30.0f, false},  // pacing off, gap 30 s
        {"5", true, 20.0f, true},       // a single number keeps both defaults
        {"x/45", true, 45.0f, false},   // a non-number keeps its default, the other is taken
        {"2/", true, 20.0f, false},    {"1/20/3", true, 20.0f, true},
    };
    FakeConfigService& service = Start();
    service.ready = true;
    A::verbosity = Verbosity::Verbose;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ClearLog();
        // Both settings start out at values the case does not expect, so a pass proves that
        // ApplyRemote wrote them and that they were not left over from the case before.
        AdWrapper::SetIsUseDelayBetweenInterstitials(!c.use);
        AdWrapper::SetDelayBetweenInterstitials(-1.0f);
        service.values["InterSetup"] = c.value;
        InterstitialSettings::ApplyRemote();
        EXPECT_EQ(AdWrapper::IsUseDelayBetweenInterstitials(), c.use);
        EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), c.delay);
        EXPECT_EQ(Warned("Length of config values is not equals to server version! (value=" + c.value + ")"),
                  c.lengthWarning);
        EXPECT_TRUE(Logged(Msg("[InterstitialSettings]",
                               moxwork::utils::Format("IsUseDelay: {0}, Delay: {1} sec.", c.use, c.delay))));
    }
}

// The tests are a level at or above InterFromLvl, a debrief value of exactly `before`, and a
// loaded interstitial. Level 10 against `3` shows that the comparison is numeric, since as text
// `10` sorts first. With `x` the threshold becomes -1, which level 0 passes.
TEST_F(RemoteConfigTest, TheDebriefingWaitsForAnInterstitialOnlyWhenAllThreeTestsPass) {
    FakeConfigService& service = Start();
    service.ready = true;
    auto network = std::make_unique<FakeAdNetwork>();
    FakeAdNetwork& net = *network;
    AdWrapper::AttachNetwork(std::move(network));
    Create<AdWrapper>("Ads");
    // Pacing is switched off so that the gap between interstitials cannot decide a case.
    AdWrapper::SetIsUseDelayBetweenInterstitials(false);

    struct Case {
        std::string fromLvl, debrief;
        bool loaded;
        int level;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"3", "before", true, 3, true},   {"3", "before", true, 2, false}, {"3", "before", true, 10, true},
        {"x", "before", true, 0, true},  // not a number lets every level through
        {"3", "after", true, 5, false},   {"3", "Before", true, 5, false}, {"3", "", true, 5, false},
        {"3", "before", false, 5, false},  // no ad ready
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromLvl + " " + c.debrief + " " + std::to_string(c.level));
        service.values["InterFromLvl"] = c.fromLvl;
        service.values["InterDebrief"] = c.debrief;
        net.loaded.clear();
        if (c.loaded) net.loaded.insert(AdFormat::Interstitial);
        EXPECT_EQ(InterstitialSettings::ShowBeforeDebriefing(c.level), c.shows);
    }
    // A missing value is not "before".
    service.values.erase("InterDebrief");
    // Erasing the key makes the fake return the item's default, so that has to be blank as well.
    // Level 5 and the loaded ad pass their tests, which leaves the empty value as the reason for
    // the refusal.
    _config->configs[0].defaultValue = "";
    net.loaded.insert(AdFormat::Interstitial);
    EXPECT_FALSE(InterstitialSettings::ShowBeforeDebriefing(5));
    // And with no network nothing is ever ready, so the debriefing never waits.
    AdWrapper::AttachNetwork(nullptr);
    // With `before` restored and level 5 still above the threshold of 3, ad readiness is the one
    // test left to fail.
    service.values["InterDebrief"] = "before";
    EXPECT_FALSE(InterstitialSettings::ShowBeforeDebriefing(5));
}

}  // namespace
}  // namespace quarrow::test
