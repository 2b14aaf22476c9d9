// The screen flow of the real program, headless and driven by input scripts: the lobby at start, the
// first touch that starts play, a completed level's debriefing paying into the progress box and moving on
// to the next level, a failed level's restart and skip, and the settings switches across a restart.
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/boot/program_fixture.h"

namespace {

using quarrow::test::json;
using quarrow::test::Program;
using quarrow::test::Result;

constexpr int kScreensFps = 60;

// Screen pixels (origin bottom left) of a point of the UI's design space (origin at the centre, y up) on
// the 828 x 1792 screen of a headless run.
std::string At(int aX, int aY) {
    return std::to_string(414 + aX) + " " + std::to_string(896 + aY);
}

// A tap of finger aFinger at a UI point at time aTime.
std::string Tap(double aTime, int aFinger, int aX, int aY) {
    return "t=" + std::to_string(aTime) + " touch down " + std::to_string(aFinger) + " " + At(aX, aY) + "\n" +
           "t=" + std::to_string(aTime + 0.1) + " touch up " + std::to_string(aFinger) + "\n";
}

class ScreensProgram : public Program {
protected:
    // Runs aScript headless for aSeconds with the data folder aData (the test's own unless given).
    json RunFor(const std::string& aScript, double aSeconds, const std::string& aData = "data") {
        const std::string script = (dir / "script.txt").string();
        {
            std::ofstream f(script);
            f << aScript;
        }
        const int frames = static_cast<int>(std::lround(aSeconds * kScreensFps));
        Result r = Run({"--headless", "--frames", std::to_string(frames), "--fixed-dt", "0.0166667", "--seed",
                        "5", "--data-dir", (dir / aData).string(), "--input-script", script, "--state-json",
                        (dir / "state.json").string()},
                       false);
        EXPECT_EQ(r.status, 0) << r.output;
        lastOutput = r.output;
        return Dump();
    }
    // The screens whose view is on screen, in the Menu's order.
    static std::vector<std::string> OnScreen(const json& aDump) {
        std::vector<std::string> shown;
        for (const auto& s : aDump["screens"]) {
            if (s["view"].get<bool>()) shown.push_back(s["type"]);
        }
        return shown;
    }
    static bool Shows(const json& aDump, const std::string& aType) {
        for (const auto& s : OnScreen(aDump)) {
            if (s == aType) return true;
        }
        return false;
    }
    void ExpectNoProblems(const json& aDump) {
        EXPECT_EQ(aDump["log"]["errors"], 0) << lastOutput;
        EXPECT_EQ(aDump["log"]["warnings"], 0) << lastOutput;
        EXPECT_EQ(aDump["log"]["assertions"], 0) << lastOutput;
    }

    std::string lastOutput;
};

// The lobby's first touch, anywhere off its buttons.
const std::string kStart = Tap(2.0, 0, 0, -596);

TEST_F(ScreensProgram, ACompletedLevelPaysItsRewardAndTheNextLevelOpensInTheLobby) {
    const std::string script = kStart + "t=3.0 console level.Complete\n" +
                               // "No thanks" comes two seconds into the debriefing.
                               Tap(6.0, 1, 0, -560);
    // Staged runs of the same script, each from a fresh data folder.
    const json lobby = RunFor(script, 1.8, "lobby");
    EXPECT_EQ(lobby["level"]["scene"], "Level_01_ColdCreek");
    EXPECT_TRUE(Shows(lobby, "LobbyController"));
    EXPECT_FALSE(Shows(lobby, "InGameController"));
    EXPECT_FALSE(Shows(lobby, "TransitionController"));
    EXPECT_EQ(lobby["progress"]["displayLevel"], 1);

    const json play = RunFor(script, 2.8, "play");
    EXPECT_FALSE(Shows(play, "LobbyController"));
    EXPECT_TRUE(Shows(play, "InGameController"));
    EXPECT_TRUE(play["hud"]["restart"].get<bool>());
    EXPECT_EQ(play["hud"]["level"], 1);

    const json debriefing = RunFor(script, 5.0, "debriefing");
    EXPECT_TRUE(Shows(debriefing, "DebriefingController"));
    EXPECT_FALSE(debriefing["hud"]["restart"].get<bool>()) << "play has stopped";

    const json next = RunFor(script, 12.0, "next");
    EXPECT_EQ(next["level"]["scene"], "Level_02_Riverside");
    EXPECT_TRUE(next["level"]["loaded"].get<bool>());
    EXPECT_TRUE(Shows(next, "LobbyController"));
    EXPECT_FALSE(Shows(next, "DebriefingController"));
    EXPECT_FALSE(Shows(next, "TransitionController"));
    EXPECT_EQ(next["progress"]["coins"], 50);
    EXPECT_EQ(next["progress"]["levelIndex"], 1);
    EXPECT_EQ(next["progress"]["displayLevel"], 2);
    EXPECT_EQ(next["hud"]["cash"], 50) << "the counter counted the coins in";
    ExpectNoProblems(next);
}

TEST_F(ScreensProgram, ALevelEndsOnceAndNotWhileTheNextOneIsComing) {
    // A second completion while the debriefing runs, and a failure once the reward is in and the next
    // level is on its way (the debriefing still fading, the curtain about to come down), are refused
    // (reported): one reward, one level on, no game over.
    const std::string script = kStart + "t=3.0 console level.Complete\nt=3.5 console level.Complete\n" +
                               Tap(6.0, 1, 0, -560) + "t=9.0 console level.Fail\n";
    const json changing = RunFor(script, 9.1, "changing");
    EXPECT_EQ(changing["progress"]["levelIndex"], 1) << "the next level is saved, not yet loaded";
    EXPECT_FALSE(Shows(changing, "GameOverController"));
    const json next = RunFor(script, 13.0, "next");
    EXPECT_EQ(next["level"]["scene"], "Level_02_Riverside");
    EXPECT_FALSE(Shows(next, "GameOverController"));
    EXPECT_EQ(next["progress"]["coins"], 50);
    EXPECT_EQ(next["progress"]["levelIndex"], 1);
    EXPECT_EQ(next["log"]["warnings"], 2) << lastOutput;
    EXPECT_NE(lastOutput.find("the level has ended already"), std::string::npos) << lastOutput;
    EXPECT_NE(lastOutput.find("the level is changing"), std::string::npos) << lastOutput;
}

TEST_F(ScreensProgram, AClaimedRewardIsTheNeedlesMultipleOfFifty) {
    const json next = RunFor(kStart + "t=3.0 console level.Complete\n" + Tap(4.5, 1, 0, -310), 14.0);
    EXPECT_EQ(next["level"]["scene"], "Level_02_Riverside");
    const int coins = next["progress"]["coins"];
    EXPECT_TRUE(coins == 100 || coins == 150 || coins == 250) << coins;
    ExpectNoProblems(next);
}

TEST_F(ScreensProgram, AFailedLevelRestartsTheSameLevelOrSkipsToTheNext) {
    struct Case {
        const char* what;
        int buttonY;
        const char* scene;
        int levelIndex;
    };
    // Restart at popup (0, -110), skip at (0, -270); the popup sits 20 up.
    for (const Case& c :
         {Case{"restart", -90, "Level_01_ColdCreek", 0}, Case{"skip", -250, "Level_02_Riverside", 1}}) {
        const std::string script = kStart + "t=3.0 console level.Fail\n" + Tap(5.0, 1, 0, c.buttonY);
        const json failed = RunFor(script, 4.5, std::string("failed_") + c.what);
        EXPECT_TRUE(Shows(failed, "GameOverController")) << c.what;
        const json after = RunFor(script, 11.0, c.what);
        EXPECT_EQ(after["level"]["scene"], c.scene) << c.what;
        EXPECT_TRUE(after["level"]["loaded"].get<bool>()) << c.what;
        EXPECT_TRUE(Shows(after, "LobbyController")) << c.what;
        EXPECT_FALSE(Shows(after, "GameOverController")) << c.what;
        EXPECT_EQ(after["progress"]["levelIndex"], c.levelIndex) << c.what;
        EXPECT_EQ(after["progress"]["coins"], 0) << c.what;
        ExpectNoProblems(after);
    }
}

TEST_F(ScreensProgram, TheSettingsSwitchesSurviveARestart) {
    // The lobby's settings button, then the sound and vibration rows, then close.
    const std::string script =
        Tap(2.0, 0, -318, -760) + Tap(3.0, 1, 0, 210) + Tap(3.5, 2, 0, 60) + Tap(4.0, 3, 300, 380);
    const json changed = RunFor(script, 5.5);
    EXPECT_FALSE(changed["progress"]["sound"].get<bool>());
    EXPECT_FALSE(changed["progress"]["vibration"].get<bool>());
    EXPECT_TRUE(Shows(changed, "LobbyController")) << "closing the settings brings the lobby back";
    EXPECT_FALSE(Shows(changed, "SettingsController"));
    EXPECT_FALSE(Shows(changed, "InGameController")) << "the settings button did not start play";
    ExpectNoProblems(changed);
    const json again = RunFor("", 2.0);
    EXPECT_FALSE(again["progress"]["sound"].get<bool>());
    EXPECT_FALSE(again["progress"]["vibration"].get<bool>());
}

TEST_F(ScreensProgram, TheScreenCommandOpensAnyScreenByName) {
    const json dump =
        RunFor("t=2.0 console set screen.name LeadboardController\nt=2.1 console screen.Show\n", 3.0);
    EXPECT_TRUE(Shows(dump, "LeadboardController"));
    EXPECT_EQ(dump["progress"]["leadboardPlace"], 24) << "no climb without a range";
    ExpectNoProblems(dump);
}

}  // namespace
