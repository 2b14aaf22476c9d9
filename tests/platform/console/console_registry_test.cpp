// The command registry: registering commands and running them from text, with their fields and
// actions, and the errors a mistyped line gets.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/console/console_registry.h"
#include "tests/platform/console/test_commands.h"
#include "tests/support/log_capture.h"

using namespace platform;
using quarrow::test::LogCapture;
using quarrow::test::MirrorCommand;
using quarrow::test::ProbeCommand;
using quarrow::test::SaveLikeCommand;

namespace {

// Drives a console registry through typed lines and checks both the answers and the state they
// leave behind. A line passes through Run, which finds the command by name, then executes it,
// calls one of its actions, or reads or writes a declared field, and returns ok with a text. The
// tests compare that text with the command's own members, so a right answer with a wrong effect
// still fails. Tests on this fixture start with a new registry holding one probe command, which
// the registry owns; probe only borrows it. The later tests build their own registry or use the
// process-wide one.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { probe = registry.Add<ProbeCommand>(); }

    ConsoleRegistry registry;
    ProbeCommand* probe = nullptr;
};

// Lookup is case-sensitive, and commands() keeps the order of registration, so probe from SetUp
// stays at index 0 after save is added.
TEST_F(RegistryTest, RegistersCommandsByNameInOrderAndRefusesNamesThatCannotBeTyped) {
    ASSERT_NE(probe, nullptr);
    ConsoleCommand* save = registry.Add<SaveLikeCommand>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(registry.Find("probe"), probe);
    EXPECT_EQ(registry.Find("save"), save);
    EXPECT_EQ(registry.Find("Save"), nullptr) << "names are exact";
    ASSERT_EQ(registry.commands().size(), 2u);
    EXPECT_EQ(registry.commands()[0].get(), probe);

    // The capture starts after the two good registrations, so the count below covers only
    // refusals.
    LogCapture log;
    ProbeCommand* second = registry.Add<ProbeCommand>("probe");
    EXPECT_EQ(second, nullptr) << "a taken name";
    EXPECT_EQ(registry.Find("probe"), probe) << "the first one stays";
    EXPECT_TRUE(log.Has("already", LogLevel::Error));
    // A name has to survive the parsing of a line: a blank ends it, a dot starts a field or
    // action, and help, get and set are words the console answers itself.
    for (const char* bad : {"", "two words", "dot.ted", "9lives", "-x", "help", "get", "set"}) {
        EXPECT_EQ(registry.Add<ProbeCommand>(bad), nullptr) << "'" << bad << "'";
    }
    EXPECT_EQ(registry.Register(nullptr), nullptr);
    // One taken name, eight bad names and one null command make 1 + 8 + 1 = 10 errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 10) << "each refusal says why";
    EXPECT_EQ(registry.commands().size(), 2u);

    // Unregister reports whether it removed something, so the second call for the same name
    // returns false rather than failing.
    EXPECT_TRUE(registry.Unregister("save"));
    EXPECT_FALSE(registry.Unregister("save"));
    EXPECT_EQ(registry.Find("save"), nullptr);
    EXPECT_NE(registry.Add<SaveLikeCommand>(), nullptr) << "the name is free again";
}

TEST_F(RegistryTest, ActionsWithTakenOrUntypableNamesAreRefused) {
    // AddAction is called from the constructor, as real commands do, and its results are kept for
    // the checks below. The command never enters a registry, because the refusals come from the
    // command itself.
    struct Clumsy : ConsoleCommand {
        Clumsy() : ConsoleCommand("clumsy", "") {
            results[0] = AddAction("Go", [] {});
            results[1] = AddAction("Go", [] {});
            results[2] = AddAction("two words", [] {});
            results[3] = AddAction("Empty", nullptr);
        }
        // The initializer runs before the constructor's body, so it does not wipe the results
        // stored there.
        bool results[4] = {};
    };
    LogCapture log;
    Clumsy c;
    EXPECT_TRUE(c.results[0]);
    EXPECT_FALSE(c.results[1]);
    EXPECT_FALSE(c.results[2]);
    EXPECT_FALSE(c.results[3]);
    // Only the first Go is kept; the repeated name, the name with a blank and the null function
    // log one error each, which gives the 3 below.
    ASSERT_EQ(c.actions().size(), 1u);
    EXPECT_NE(c.FindAction("Go"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(RegistryTest, RunsExecuteActionsAndFieldsFromText) {
    struct Case {
        const char* line;
        const char* output;  // part of the answer
    };
    // The order matters, because the lines share one probe: get probe.count answers -12 only after
    // the set above it, and help probe shows flag as true for the same reason. Text for a string
    // field may come bare or in quotes, and 255 is the largest value the uint8_t level can hold.
    const Case cases[] = {
        {"probe", ""},
        {"   probe  ", ""},
        {"probe.Poke", ""},
        {"set probe.flag true", "probe.flag = true"},
        {"set probe.count -12", "probe.count = -12"},
        {"set probe.speed 0.25", "probe.speed = 0.25"},
        {"set probe.label hello there", "probe.label = \"hello there\""},
        {"set probe.label \"quoted\"", "probe.label = \"quoted\""},
        {"set probe.offset [1, 2.5, -3]", "probe.offset = [1.0,2.5,-3.0]"},
        {"set probe.level 255", "probe.level = 255"},
        {"get probe.count", "probe.count = -12"},
        {"get probe", "\"flag\":true"},
        {"help", "probe - A command the tests drive"},
        {"help probe", "flag (bool) = true"},
        {"help probe", "actions: Poke, Fail"},
    };
    for (const Case& c : cases) {
        const ConsoleResult r = registry.Run(c.line);
        EXPECT_TRUE(r.ok) << c.line << ": " << r.text;
        // An empty expected output is found at position 0 in whatever text comes back, so those
        // rows check only that the line succeeded.
        EXPECT_NE(r.text.find(c.output), std::string::npos) << c.line << " gave: " << r.text;
    }
    // Both spellings of the bare command ran Execute, the blanks around the second being ignored,
    // while probe.Poke ran only its action.
    EXPECT_EQ(probe->executed, 2);
    EXPECT_EQ(probe->pokes, 1);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -12);
    EXPECT_FLOAT_EQ(probe->speed, 0.25f);
    EXPECT_EQ(probe->label, "quoted");
    EXPECT_EQ(probe->offset, Vector3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(probe->level, 255);
}

// The expected reasons are parts of the answer, so wording around them may change. The rows cover
// unknown names with and without a suggestion, values of the wrong type or range (300 does not fit
// a uint8_t), broken JSON, missing arguments, and an action that throws: the exception's message
// ends up in the answer instead of leaving Run.
TEST_F(RegistryTest, MistypedLinesFailWithWhatToTypeAndChangeNothing) {
    struct Case {
        const char* line;
        const char* reason;  // part of the answer
    };
    const Case cases[] = {
        {"prbe", "unknown command 'prbe'; 'help' lists the commands"},
        {"prob", "did you mean 'probe'?"},
        {"PROBE.Poke", "did you mean 'probe'?"},
        {"probe.Kick", "command 'probe' has no action 'Kick' (actions: Poke, Fail)"},
        {"probe extra", "'probe' takes nothing after it"},
        {"probe.Fail", "'probe.Fail' failed: the disk is full"},
        {"set probe.nope 1", "has no field 'nope' (fields: flag, count, speed, label, offset, level)"},
        {"set probe.flag ture", "cannot set probe.flag to \"ture\": expected true or false"},
        {"set probe.flag 1", "expected true or false"},
        {"set probe.count 1.5", "cannot set probe.count"},
        {"set probe.level 300", "cannot set probe.level"},
        {"set probe.offset [1, \"x\", 3]", "cannot set probe.offset"},
        {"set probe.offset [1, 2", "'[1, 2' is not a valid JSON value"},
        {"set probe.flag", "usage: set NAME.FIELD VALUE"},
        {"set probe true", "usage: set NAME.FIELD VALUE"},
        {"set", "usage: set NAME.FIELD VALUE"},
        {"set nothing.flag true", "unknown command 'nothing'"},
        {"get", "usage: get NAME"},
        {"get probe.nope", "has no field 'nope'"},
        {"get nothing", "unknown command 'nothing'"},
        {"help nothing", "unknown command 'nothing'"},
    };
    for (const Case& c : cases) {
        const ConsoleResult r = registry.Run(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.text.find(c.reason), std::string::npos) << c.line << " gave: " << r.text;
    }
    // These are the values the probe starts with, so a refused line that still ran or wrote
    // something would show here.
    EXPECT_EQ(probe->executed, 0);
    EXPECT_EQ(probe->pokes, 0);
    EXPECT_FALSE(probe->flag);
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(probe->level, 3);
    // Writing the elements one at a time would have left (1, 0, 0) from the row with "x" in the
    // middle.
    EXPECT_EQ(probe->offset, Vector3(0.0f, 0.0f, 0.0f)) << "a value that is partly bad is not applied at all";
}

TEST_F(RegistryTest, EveryLineIsEchoedToTheLogWithItsResult) {
    LogCapture log;
    EXPECT_TRUE(registry.Run("").ok);
    EXPECT_TRUE(registry.Run("   ").ok);
    EXPECT_TRUE(log.lines().empty()) << "blank lines are not echoed";
    registry.Run("set probe.count 4");
    registry.Run("probe.Kick");
    // Two lines with two entries each: first the echo with its > mark, then the result.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].text, "[Console] > set probe.count 4");
    EXPECT_EQ(log.lines()[1].text, "[Console] probe.count = 4");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[2].text, "[Console] > probe.Kick");
    EXPECT_EQ(log.lines()[3].level, LogLevel::Warning)
        << "a mistyped line is a warning, not an error of the game";
}

// Run must keep a command alive until its Execute has returned, even when the command unregisters
// itself, and removing others meanwhile must not upset the running line.
TEST_F(RegistryTest, ACommandMayRemoveItselfAndOthersWhileItRuns) {
    struct Leaving : ConsoleCommand {
        explicit Leaving(ConsoleRegistry& aRegistry)
            : ConsoleCommand("leave", "Removes itself"), registry(aRegistry) {}
        void Execute() override {
            registry.Unregister("probe");
            registry.Unregister(name());
            // Still alive until the line is done: its own state may be touched after removal.
            ++runs;
        }
        ConsoleRegistry& registry;
        int runs = 0;
    };
    ASSERT_NE(registry.Add<Leaving>(registry), nullptr);
    EXPECT_TRUE(registry.Run("leave").ok);
    EXPECT_EQ(registry.Find("leave"), nullptr);
    EXPECT_EQ(registry.Find("probe"), nullptr);
    EXPECT_FALSE(registry.Run("leave").ok);
}

TEST(MirroredFields, ReadTheLiveStateSetItThroughTheCommandAndKeepReadOnlyFieldsShut) {
    ConsoleRegistry registry;
    auto* mirror = registry.Add<MirrorCommand>();
    // The test writes world and not position, so a read can show these numbers only if
    // RefreshFields copied them first.
    mirror->world = Vector3(1, 2, 3);
    mirror->worldSpeed = 4.5f;
    // Every way of reading shows the live values.
    EXPECT_EQ(registry.Run("get mirror.position").text, "mirror.position = [1.0,2.0,3.0]");
    EXPECT_NE(registry.Run("get mirror").text.find("\"speed\":4.5"), std::string::npos);
    EXPECT_NE(registry.Run("help mirror").text.find("speed (float, read-only) = 4.5"), std::string::npos);
    Json value;
    // Moved after earlier reads: a value kept from them would still be (1, 2, 3).
    mirror->world = Vector3(7, 0, 0);
    ASSERT_TRUE(registry.GetFieldValue(*mirror, "position", value).ok);
    EXPECT_EQ(value, Json::array({7.0, 0.0, 0.0}));

    // Setting applies to the world, and the answer shows the world afterwards.
    ConsoleResult r = registry.Run("set mirror.position [5, 6, 7]");
    EXPECT_TRUE(r.ok) << r.text;
    EXPECT_EQ(mirror->world, Vector3(5, 6, 7));
    EXPECT_EQ(r.text, "mirror.position = [5.0,6.0,7.0]");

    // A refused change leaves the world alone and the field reads it again.
    mirror->refusal = "there is no hero";
    // The set writes position first and then asks ApplyField, whose non-empty answer means
    // refusal. Position must therefore be refreshed from the world afterwards, or it would keep
    // (9, 9, 9).
    r = registry.Run("set mirror.position [9, 9, 9]");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "cannot set mirror.position: there is no hero");
    EXPECT_EQ(mirror->world, Vector3(5, 6, 7));
    EXPECT_EQ(mirror->position, Vector3(5, 6, 7));

    // A read-only field is refused before anything is written.
    r = registry.Run("set mirror.speed 1");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "mirror.speed can be read but not set");
    EXPECT_FLOAT_EQ(mirror->worldSpeed, 4.5f);
    // The read-only rule also holds for a direct call from code, not just for typed lines.
    EXPECT_FALSE(registry.SetFieldValue(*mirror, "speed", Json(2.0)).ok);
}

// ReadData runs twice and WriteData once, so swapped actions would show in the counters. The
// counters are not declared as fields, which is why get save lists someValue alone.
TEST(SaveShapedCommand, WriteReadAndItsFlagFromText) {
    ConsoleRegistry registry;
    auto* save = registry.Add<SaveLikeCommand>();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(registry.Run("save").ok) << "Execute does nothing, and says nothing";
    EXPECT_TRUE(registry.Run("save.WriteData").ok);
    EXPECT_TRUE(registry.Run("save.ReadData").ok);
    EXPECT_TRUE(registry.Run("save.ReadData").ok);
    EXPECT_TRUE(registry.Run("set save.someValue true").ok);
    EXPECT_EQ(save->writes, 1);
    EXPECT_EQ(save->reads, 2);
    EXPECT_TRUE(save->someValue);
    EXPECT_EQ(registry.Run("get save").text, "save = {\"someValue\":true}");
}

// This registry outlives the test, so the command gets a name of its own and is unregistered at
// the end; otherwise it would still be there for later tests in the same process.
TEST(ConsoleRegistryCurrent, IsOneProcessWideRegistry) {
    ConsoleRegistry& r = ConsoleRegistry::Current();
    EXPECT_EQ(&r, &ConsoleRegistry::Current());
    ASSERT_NE(r.Add<ProbeCommand>("current_probe"), nullptr);
    EXPECT_TRUE(r.Run("current_probe.Poke").ok);
    EXPECT_TRUE(r.Unregister("current_probe"));
}

}  // namespace
