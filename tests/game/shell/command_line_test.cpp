// The program's flags: every flag, and the errors a person can make.
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/command_line.h"

using namespace quarrow;

namespace {

// Puts a program name in front, as argv has one at index 0, so the tests list only the flags. The
// vector is taken by value because it is changed here.
bool Parse(std::vector<const char*> aArgs, CommandLine& aOut, std::string& aError) {
    aArgs.insert(aArgs.begin(), "quarrow");
    return ParseCommandLine(static_cast<int>(aArgs.size()), aArgs.data(), aOut, aError);
}

TEST(CommandLine, EveryFlagIsRead) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(Parse(
        {"--headless", "--frames", "300", "--fixed-dt", "0.0166667", "--seed", "42", "--data-dir", "/tmp/q",
         "--input-script", "in.txt", "--level", "2", "--state-json", "out.json", "--assets", "a"},
        c, error))
        << error;
    EXPECT_EQ(c.mode, RunMode::Headless);
    EXPECT_EQ(c.frames, 300);
    EXPECT_NEAR(c.fixedDt, 0.0166667f, 1e-7f);
    EXPECT_EQ(c.seed, 42u);
    // Tells a seed that was passed in from the default value, which the number alone could not
    // show.
    EXPECT_TRUE(c.seedGiven);
    EXPECT_EQ(c.dataDir, "/tmp/q");
    EXPECT_EQ(c.inputScript, "in.txt");
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(c.stateJson, "out.json");
    CommandLine o;
    ASSERT_TRUE(Parse({"--offscreen", "--screenshot", "shot.png", "--fps"}, o, error));
    EXPECT_EQ(o.mode, RunMode::Offscreen);
    EXPECT_TRUE(o.showFps);
    CommandLine d;
    ASSERT_TRUE(Parse({}, d, error));
    EXPECT_EQ(d.mode, RunMode::Windowed);
    // Without --frames the count is negative, so it cannot be confused with a requested number of
    // frames.
    EXPECT_EQ(d.frames, -1);
    EXPECT_FALSE(d.showFps);
}

TEST(CommandLine, MistakesAreNamed) {
    struct Case {
        std::vector<const char*> args;
        // A fragment the error text must contain, so the rest of the wording may change freely.
        const char* mentions;
    };
    // Covers missing, malformed, out-of-range and empty values, an unknown flag, and a screenshot
    // asked for in headless mode. "nan" has its own case because it parses as a number and a plain
    // "<= 0" test would let it through.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"}, {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames"},         {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},    {{"--seed", "x"}, "--seed"},
        {{"--level", "-1"}, "--level"},           {{"--data-dir", ""}, "non-empty"},
        {{"--bogus"}, "unknown flag '--bogus'"},  {{"--headless", "--screenshot", "a.png"}, "--offscreen"},
    };
    // Fresh output for each case, so no earlier message can satisfy the search.
    for (const Case& c : cases) {
        CommandLine out;
        std::string error;
        EXPECT_FALSE(Parse(c.args, out, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    EXPECT_NE(Usage().find("--state-json"), std::string::npos);
}

}  // namespace
