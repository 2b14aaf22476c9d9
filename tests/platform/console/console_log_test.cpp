// The log pane's buffer: the last lines of the platform log with their levels.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/console_log.h"
#include "tests/support/alloc_counter.h"

using namespace platform;

namespace {

// Ends each line with a semicolon, so one string comparison checks the texts, their order and
// their number.
std::string Texts(const ConsoleLog& aLog) {
    std::string out;
    for (int i = 0; i < aLog.size(); ++i)
        out += aLog.At(i).text + ";";
    return out;
}

TEST(ConsoleLog, KeepsTheLastLinesOldestFirstWithTheirLevels) {
    ConsoleLog log(3);
    EXPECT_EQ(log.size(), 0);
    log.Add(LogLevel::Info, "a");
    log.Add(LogLevel::Warning, "b");
    EXPECT_EQ(Texts(log), "a;b;");
    log.Add(LogLevel::Error, "c");
    log.Add(LogLevel::Info, "d");
    log.Add(LogLevel::Assert, "e");
    EXPECT_EQ(log.size(), 3);
    EXPECT_EQ(Texts(log), "c;d;e;") << "the oldest make room";
    // The level moves along with its text: "c" was added third and is now the oldest line kept.
    EXPECT_EQ(log.At(0).level, LogLevel::Error);
    EXPECT_EQ(log.At(2).level, LogLevel::Assert);
    EXPECT_EQ(log.added(), 5u);
    log.Clear();
    EXPECT_EQ(log.size(), 0);
    log.Add(LogLevel::Info, "f");
    EXPECT_EQ(Texts(log), "f;");
    EXPECT_EQ(log.added(), 6u) << "the count goes on, so a view still sees new lines after a clear";

    // A capacity of zero is raised to one, so adding a line always has a slot to write to.
    ConsoleLog tiny(0);
    EXPECT_EQ(tiny.capacity(), 1) << "never without room";
    const std::string longLine(ConsoleLog::kMaxLineLength + 50, 'x');
    tiny.Add(LogLevel::Info, longLine);
    // Longer lines are cut to the limit rather than refused.
    EXPECT_EQ(tiny.At(0).text.size(), ConsoleLog::kMaxLineLength);
}

// Only lines logged between Listen and StopListening arrive, so the first and the last stay out
// and three remain.
TEST(ConsoleLog, ListensToThePlatformLogUntilToldOtherwise) {
    ConsoleLog pane(10);
    log::Info("before listening");
    pane.Listen();
    EXPECT_TRUE(pane.listening());
    log::Info("hello");
    log::Warning("careful");
    log::Error("broken");
    pane.StopListening();
    log::Info("after");
    ASSERT_EQ(pane.size(), 3);
    EXPECT_EQ(pane.At(0).text, "hello");
    EXPECT_EQ(pane.At(1).level, LogLevel::Warning);
    EXPECT_EQ(pane.At(2).level, LogLevel::Error);

    {
        // This pane is destroyed while still listening. Its destructor has to take it off the log,
        // or the next line would be sent to a dead object.
        ConsoleLog shortLived(4);
        shortLived.Listen();
    }
    log::Info("a pane that is gone hears nothing and breaks nothing");
}

TEST(ConsoleLog, AddingAllocatesNothingOnceEverySlotHasHeldALine) {
    ConsoleLog log(8);
    const std::string longest(120, 'w');
    // Fills all eight slots with 120 characters. The loop below adds 20 to 119 characters, so each
    // line fits into memory that its slot already has.
    for (int i = 0; i < 8; ++i)
        log.Add(LogLevel::Info, longest);
    quarrow::test::AllocationCounter counter;
    // A view is passed instead of a new string, so the test adds no allocations of its own to the
    // count.
    for (int i = 0; i < 100; ++i)
        log.Add(i % 2 ? LogLevel::Warning : LogLevel::Info, std::string_view(longest).substr(0, 20 + i));
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
