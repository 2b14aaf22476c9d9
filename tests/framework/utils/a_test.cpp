// The logger: verbosity filter, markup, senders, assertions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "tests/support/log_capture.h"

using moxwork::utils::A;
using moxwork::utils::Format;
using moxwork::utils::Verbosity;

namespace {

// Checks the static logger by what reaches the platform log: the fixture captures the lines, and
// each test changes the logger's static settings, makes calls and compares levels and text. Those
// settings outlive a test, so they are reset both before and after it. Markup is checked on
// CompileMessage directly, whose result carries the text and a success flag without going through
// the log. Tag stripping and the placeholder formatter are plain calls that need neither the
// fixture nor the capture.
class Logger : public ::testing::Test {
protected:
    void SetUp() override { A::ResetSettings(); }
    void TearDown() override { A::ResetSettings(); }
    // Every line the platform log receives while the test runs.
    quarrow::test::LogCapture log;
};

TEST_F(Logger, VerbosityFiltersEachChannel) {
    struct Case {
        Verbosity level;
        bool log, verbose, warning, error, force;
    };
    // Filtering is a table, not a scale of numbers: Normal drops only verbose lines, and None
    // still lets the forced ones through.
    const Case cases[] = {
        {Verbosity::None, false, false, false, false, true},
        {Verbosity::Verbose, true, true, true, true, true},
        {Verbosity::Normal, true, false, true, true, true},
        {Verbosity::ErrorsAndWarnings, false, false, true, true, true},
        {Verbosity::Errors, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        A::verbosity = c.level;
        // Clearing first makes the answer depend on this one call; a line left by an earlier call
        // would otherwise count as printed.
        auto printed = [&](auto aCall) {
            log.Clear();
            aCall();
            return !log.lines().empty();
        };
        SCOPED_TRACE(static_cast<int>(c.level));
        EXPECT_EQ(printed([] { A::Log("m"); }), c.log);
        EXPECT_EQ(printed([] { A::Verbose("m"); }), c.verbose);
        EXPECT_EQ(printed([] { A::Warning("m"); }), c.warning);
        EXPECT_EQ(printed([] { A::Error("m"); }), c.error);
        EXPECT_EQ(printed([] { A::LogForce("m"); }), c.force);
        EXPECT_EQ(printed([] { A::Important::HighForce("m"); }), c.force);
        // The editor channel follows its own level.
        EXPECT_TRUE(printed([] { A::Editor::Log("m"); }));
    }
}

TEST_F(Logger, MessagesCarryTheSenderAndGoToTheirLevel) {
    A::Warning(Format("Index of level out of bounds ({0}).", 7), "[LevelManager]");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "<color=#6b854a>[LevelManager]</color> \xE2\x96\xBA Index of level out of bounds (7).");

    A::stripHtmlTags = true;
    A::Error("Broken.", "[AdWrapper]");
    EXPECT_EQ(log.lines()[1].level, platform::LogLevel::Error);
    EXPECT_EQ(log.lines()[1].text, "[AdWrapper] \xE2\x96\xBA Broken.");
}

TEST_F(Logger, MarkupFollowsImportanceColourAndChannel) {
    struct Case {
        const char* name;
        A::LogResult result;
        std::string expected;
    };
    // Set before the table is built, because its rows call CompileMessage as they are initialised;
    // a later change would not reach them.
    A::verbosity = Verbosity::Verbose;
    const std::string star = "<b><color=#f4c560><size=14>\xE2\x98\x85 </size></color></b>";
    // The first argument is the importance: -1 adds no star, 0 gives the star and larger bold
    // text, 1 gives the star, bold text and a different sender colour.
    const Case cases[] = {
        {"verbose in grey", A::CompileMessage(-1, false, A::LogKind::Normal, "", "v", true, "", false),
         "<color=#666666>v</color>"},
        {"colour without #",
         A::CompileMessage(-1, false, A::LogKind::Normal, "", "c", false, "ff0000", false),
         "<color=#ff0000>c</color>"},
        {"colour with #", A::CompileMessage(-1, false, A::LogKind::Normal, "", "c", false, "#ff0000", false),
         "<color=#ff0000>c</color>"},
        {"editor prefix", A::CompileMessage(-1, true, A::LogKind::Normal, "[S]", "e", false, "", false),
         "[Editor] <color=#6b854a>[S]</color> \xE2\x96\xBA e"},
        {"important", A::CompileMessage(1, false, A::LogKind::Normal, "[S]", "i", false, "", false),
         star + "<b><color=#785814>[S]</color> \xE2\x96\xBA i</b>"},
        {"high", A::CompileMessage(0, false, A::LogKind::Normal, "", "h", false, "", false),
         star + "<size=14><b>h</b></size>"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.result.success) << c.name;
        EXPECT_EQ(c.result.message, c.expected) << c.name;
    }
}

TEST_F(Logger, DisabledLoggerPrintsNothing) {
    A::enabled = false;
    A::LogForce("m");
    // True means failure here, so this call would print if the logger were enabled.
    A::Assert(true, "m");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(A::CompileMessage(-1, false, A::LogKind::Error, "", "m", false, "", true).success);
}

TEST_F(Logger, AssertionsTakeTheFailureConditionAndGoOn) {
    A::verbosity = Verbosity::None;  // assertions are not filtered by verbosity
    A::Assert(false, "fine");
    EXPECT_TRUE(log.lines().empty());
    // The call prints and returns, which is why the checks below can run. The sender is bold here
    // instead of coloured.
    A::Assert(true, "Can't find `Stage` object on scene.", "[MoxEngine]");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Assert);
    EXPECT_EQ(log.lines()[0].text, "<b>[MoxEngine]</b> \xE2\x96\xBA Can't find `Stage` object on scene.");
}

TEST(StripTags, RemovesEveryTagAndKeepsLoneBrackets) {
    // After "<b>" and "</b>" go, the lone '<' opens a tag that ends at the '>' of "<i>", so "< y
    // <i>" is dropped as one piece and "x z" remains.
    EXPECT_EQ(A::StripTags("<b>x</b> < y <i>z"), "x z");  // a tag runs to the first '>'
    EXPECT_EQ(A::StripTags("a < b"), "a < b");
    // A line break does not end a tag.
    EXPECT_EQ(A::StripTags("a<\nb>c"), "ac");
    EXPECT_EQ(A::StripTags("no tags"), "no tags");
}

TEST(Format, NumberedPlaceholders) {
    EXPECT_EQ(Format("{0} and {1}, {0}", 1, "two"), "1 and two, 1");
    // Doubled braces stand for literal ones, and {2} has no matching argument, so it stays as
    // written.
    EXPECT_EQ(Format("{{0}} {2}", 5), "{0} {2}");
    EXPECT_EQ(Format("{0}", 0.25f), "0.25");
    EXPECT_EQ(Format("{0}", -3), "-3");
    EXPECT_EQ(Format("{x} {", 1), "{x} {");
}

}  // namespace
