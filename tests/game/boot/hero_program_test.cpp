// The hero in the real program, headless, steered by input scripts on level 1: the stick and the keys
// run and walk it along the camera's forward direction, it stops when let go, it never passes a wall
// or the fence and slides along them, the hero command moves it, and the same script and seed give
// the same dump byte for byte.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/image.h"
#include "tests/game/boot/program_fixture.h"
#include "tests/platform/render/render_fixture.h"

namespace {

using quarrow::test::json;
using quarrow::test::Program;
using quarrow::test::ReadFile;
using quarrow::test::Result;

constexpr int kFramesPerSecond = 60;

class HeroProgram : public Program {
protected:
    // Runs aScript headless until aSeconds of game time and returns the state dump.
    json RunFor(const std::string& aScript, double aSeconds, const std::string& aDump = "state.json") {
        const std::string script = (dir / "script.txt").string();
        {
            std::ofstream f(script);
            f << aScript;
        }
        const int frames = static_cast<int>(std::lround(aSeconds * kFramesPerSecond));
        Result r = Run({"--headless", "--frames", std::to_string(frames), "--fixed-dt", "0.0166667", "--seed",
                        "3", "--input-script", script, "--state-json", (dir / aDump).string()});
        EXPECT_EQ(r.status, 0) << r.output;
        lastOutput = r.output;
        return Dump(aDump);
    }
    static double X(const json& aDump) { return aDump["player"]["position"][0].get<double>(); }
    static double Z(const json& aDump) { return aDump["player"]["position"][2].get<double>(); }
    static double Speed(const json& aDump) { return aDump["player"]["speed"].get<double>(); }
    static void ExpectNoProblems(const json& aDump, const std::string& aOutput) {
        EXPECT_EQ(aDump["log"]["errors"], 0) << aOutput;
        EXPECT_EQ(aDump["log"]["warnings"], 0) << aOutput;
        EXPECT_EQ(aDump["log"]["assertions"], 0) << aOutput;
    }

    std::string lastOutput;
};

// The camera looks west (yaw -90) and down: the top of the screen is west, W runs west, A south and D
// north. The row z 11.5 is clear from the dinner hall's wall (x 28) to cell A's (x 12).
const char* kTeleport = "t=0.5 console set hero.position [27.3, 0, 11.5]\n";

TEST_F(HeroProgram, ADragUpRunsAlongTheCameraAtASteadySpeedAndTheHeroStopsWhenLetGo) {
    const std::string script = std::string(kTeleport) +
                               "t=1.0 touch down 0 414 896\n"
                               "t=1.05 touch move 0 414 1000\n"
                               "t=1.1 touch move 0 414 1196\n"
                               "t=4.1 touch up 0\n";
    const json start = RunFor(script, 1.0, "start.json");
    EXPECT_NEAR(X(start), 27.3, 1e-3);
    EXPECT_NEAR(Z(start), 11.5, 1e-3);
    EXPECT_EQ(start["camera"]["target"], "/Stage/L1_HeroRig/L1_Hero");
    EXPECT_EQ(start["camera"]["yaw"], -90.0);

    const json running = RunFor(script, 3.0, "running.json");
    const json held = RunFor(script, 4.0, "held.json");
    EXPECT_TRUE(held["player"]["stick"]["touched"].get<bool>());
    EXPECT_NEAR(held["player"]["stick"]["direction"][1].get<double>(), 1.0, 1e-5);
    EXPECT_EQ(held["player"]["animator"]["state"], "Grounded Directional");
    EXPECT_NEAR(held["player"]["animator"]["forward"].get<double>(), 1.0, 1e-5);
    // West, along the camera's forward direction on the ground, and nowhere else.
    EXPECT_GE(X(start) - X(held), 6.0);
    EXPECT_NEAR(Z(held), 11.5, 0.05);
    EXPECT_NEAR(held["player"]["rotation"].get<double>(), -90.0, 1.0);
    // A steady run: the run clip's 4.5 m/s, the same a second apart, and the distance between agrees.
    EXPECT_NEAR(Speed(running), 4.5, 0.05);
    EXPECT_NEAR(Speed(held), Speed(running), 0.01);
    EXPECT_NEAR(X(running) - X(held), 4.5, 0.1);
    EXPECT_TRUE(held["player"]["grounded"].get<bool>());
    ExpectNoProblems(held, lastOutput);

    // Let go at 4.1 s: within a second it stands, idle.
    const json stopped = RunFor(script, 5.1, "stopped.json");
    EXPECT_FALSE(stopped["player"]["stick"]["touched"].get<bool>());
    EXPECT_NEAR(Speed(stopped), 0.0, 1e-6);
    EXPECT_EQ(stopped["player"]["animator"]["forward"], 0.0);
    EXPECT_EQ(stopped["player"]["animator"]["state"], "Grounded Directional");
    const json later = RunFor(script, 6.0, "later.json");
    EXPECT_EQ(later["player"]["position"], stopped["player"]["position"]) << "standing means not sliding";
}

TEST_F(HeroProgram, HoldingWRunsTheSameWayAndShiftWalksAtAboutHalfTheSpeed) {
    const std::string run = std::string(kTeleport) + "t=1.0 key down W\nt=3.0 key up W\n";
    const json ran = RunFor(run, 3.0, "run.json");
    EXPECT_GE(27.3 - X(ran), 6.0);
    EXPECT_NEAR(Z(ran), 11.5, 0.05);
    EXPECT_NEAR(Speed(ran), 4.5, 0.05);

    const std::string walk = std::string(kTeleport) + "t=0.9 key down LeftShift\nt=1.0 key down W\n";
    const json walked = RunFor(walk, 3.0, "walk.json");
    EXPECT_NEAR(Speed(walked), 2.0, 0.05) << "the walk clip's speed";
    EXPECT_NEAR(Speed(walked) / Speed(ran), 0.5, 0.1);
    EXPECT_NEAR((27.3 - X(walked)) / (27.3 - X(ran)), 0.5, 0.1);
    EXPECT_NEAR(walked["player"]["animator"]["forward"].get<double>(), 0.5, 1e-5);
    ExpectNoProblems(walked, lastOutput);
}

TEST_F(HeroProgram, WallsAndTheFenceStopTheHeroAndItSlidesAlongThem) {
    struct Case {
        const char* what;
        const char* start;
        const char* keys;  // held from 1 s to 6 s
        double minX, maxX, minZ, maxZ;
    };
    // Cell A's east wall is x 12 (0.36 thick), the south fence z 0 (0.46 thick); the hero is 0.3 round.
    const Case cases[] = {
        {"west into cell A's wall", "[20, 0, 12]", "W", 12.45, 12.55, 11.95, 12.05},
        // Turning from west to south on the way, it drifts a little west.
        {"south into the fence", "[10, 0, 3]", "A", 8.5, 10.05, 0.5, 0.56},
        // A and W together head mostly south (the camera's tilt shortens the forward part): the hero
        // meets the fence, slides west along it and stops in the corner with the west fence.
        {"south-west along the fence into its corner", "[12, 0, 2]", "A W", 0.5, 0.6, 0.5, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = std::string("t=0.5 console set hero.position ") + c.start + "\n";
        std::string keys = c.keys;
        for (size_t at = 0; at < keys.size(); at += 2)
            script += std::string("t=1.0 key down ") + keys[at] + "\n";
        const json dump = RunFor(script, 6.0);
        EXPECT_GE(X(dump), c.minX);
        EXPECT_LE(X(dump), c.maxX);
        EXPECT_GE(Z(dump), c.minZ);
        EXPECT_LE(Z(dump), c.maxZ);
        EXPECT_NEAR(dump["player"]["position"][1].get<double>(), 0.0, 0.05) << "no climbing";
        ExpectNoProblems(dump, lastOutput);
    }
}

TEST_F(HeroProgram, TheHeroCommandMovesTheHeroAndItsSpeedCanOnlyBeRead) {
    const json moved =
        RunFor("t=0.5 console set hero.position [7, 0, 12.5]\nt=0.6 console set hero.speed 3\n", 1.0);
    EXPECT_NEAR(X(moved), 7.0, 1e-3);
    EXPECT_NEAR(Z(moved), 12.5, 1e-3);
    EXPECT_NEAR(Speed(moved), 0.0, 1e-6);
    EXPECT_NE(lastOutput.find("hero.speed can be read but not set"), std::string::npos) << lastOutput;
    // The camera jumped with the hero: it is behind (east of) and above it.
    const json& camera = moved["camera"]["position"];
    EXPECT_NEAR(camera[0].get<double>() - 7.0, 11.47, 0.05);
    EXPECT_NEAR(camera[1].get<double>(), 16.38, 0.05);
    EXPECT_NEAR(camera[2].get<double>(), 12.5, 0.05);
}

TEST_F(HeroProgram, MidRunTheHeroRunsUnderTheCameraWithTheStickUnderTheFinger) {
    const std::string script = (dir / "drag.txt").string();
    {
        std::ofstream f(script);
        f << kTeleport
          << "t=1.0 touch down 0 414 700\nt=1.05 touch move 0 414 800\nt=1.1 touch move 0 414 900\n";
    }
    const std::string shot = (dir / "running.png").string();
    Result r =
        Run({"--offscreen", "--frames", "100", "--fixed-dt", "0.0166667", "--seed", "3", "--input-script",
             script, "--screenshot", shot, "--state-json", (dir / "state.json").string()},
            true, true);
    if (r.output.find("cannot be opened") != std::string::npos) GTEST_SKIP() << "no GL here: " << r.output;
    ASSERT_EQ(r.status, 0) << r.output;
    const json dump = Dump();
    EXPECT_NEAR(Speed(dump), 4.5, 0.2) << "running";
    EXPECT_TRUE(dump["player"]["stick"]["touched"].get<bool>());
    platform::Image image;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(shot, image, &error)) << error;
    // The hero in its run pose in the middle, the ring and knob below it under the finger, seen from
    // behind and above: the middle of the screen, where neither the screens' bars nor the level's
    // furnishings come.
    ASSERT_EQ(image.width, 828);
    ASSERT_EQ(image.height, 1792);
    platform::Image middle;
    middle.Resize(400, 500);
    for (int y = 0; y < middle.height; ++y) {
        for (int x = 0; x < middle.width; ++x)
            std::copy_n(image.At(x + 214, y + 760), 4, middle.At(x, y));
    }
    quarrow::test::ExpectMatchesGoldenIn(middle, "hero", "hero_running", "hero_running");
}

TEST_F(HeroProgram, TheSameScriptAndSeedGiveByteIdenticalDumps) {
    const std::string script = std::string(kTeleport) +
                               "t=1.0 touch down 0 414 896\nt=1.1 touch move 0 300 1100\nt=2.0 key down D\n"
                               "t=2.5 touch up 0\nt=3.0 key up D\n";
    RunFor(script, 4.0, "first.json");
    RunFor(script, 4.0, "second.json");
    const std::string first = ReadFile(dir / "first.json");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, ReadFile(dir / "second.json"));
}

}  // namespace
