// The quarrow program as a person or a tool runs it: headless and off-screen runs, the state dump, exit
// statuses, and saves that survive a kill and a corrupt store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/prefs.h"
#include "tests/game/boot/program_fixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using quarrow::test::Program;
using quarrow::test::ReadFile;
using quarrow::test::Result;

// The names of the engine's top-level scenarios and systems in a state dump, in running order.
std::vector<std::string> ScenarioNames(const json& aDump) {
    std::vector<std::string> names;
    // The dump is const, so operator[] cannot add a missing key: aDump must already hold
    // "scenarios".
    for (const auto& m : aDump["scenarios"])
        names.push_back(m["name"]);
    return names;
}

// Headless() asks for 300 frames by default, about five seconds of game time at the fixed step,
// and the dump's frame counter must match that number exactly.
TEST_F(Program, HeadlessRunLoadsTheFirstLevelWithTheScenarioSet) {
    Result r = Run(Headless());
    // Stops the test here on a failed run, since Dump() throws when there is no readable
    // state.json to parse.
    ASSERT_EQ(r.status, 0) << r.output;
    json s = Dump();
    EXPECT_EQ(s["frame"], 300);
    EXPECT_EQ(s["level"]["scene"], "Level_01_ColdCreek");
    EXPECT_EQ(s["level"]["index"], 0);
    EXPECT_TRUE(s["level"]["loaded"].get<bool>());
    // The whole list is compared, so an extra root fails too. The pool loader, still at index 4
    // after two frames, must have left by frame 300.
    EXPECT_EQ(ScenarioNames(s), (std::vector<std::string>{"Prisoner", "Gameplay", "Character", "Service",
                                                          "Menu", "Delayed Call Scenario"}));
    // The fixed indices below follow the order just checked: 1 is Gameplay, 2 Character, 3 Service
    // and 4 Menu.
    const auto& gameplay = s["scenarios"][1]["systems"];
    EXPECT_EQ(gameplay.front(), "PrisonerSpawnerSystem");
    EXPECT_EQ(gameplay.back(), "MagnetSystem");
    EXPECT_EQ(s["scenarios"][2]["systems"].front(), "CharacterSnakeSystem");
    EXPECT_EQ(s["scenarios"][3]["systems"], json::array({"SaveService"}));
    EXPECT_EQ(s["scenarios"][4]["systems"].back(), "TransitionController");
    EXPECT_EQ(s["log"]["errors"], 0) << r.output;
    EXPECT_EQ(s["log"]["assertions"], 0) << r.output;
    EXPECT_EQ(s["log"]["warnings"], 0) << r.output;
    // The twelve of the start, then the flying labels and the leaderboard.
    EXPECT_EQ(s["screens"].size(), 14u);
    EXPECT_EQ(s["screens"][12]["type"], "FlyingLabelsController");
    EXPECT_EQ(s["screens"][13]["type"], "LeadboardController");
    EXPECT_EQ(s["saveBox"]["leadboardPlace"], 24);
    EXPECT_EQ(s["player"]["name"], "L1_Hero");
    EXPECT_GE(s["entities"].get<int>(), 1);
}

// Two frames are few enough to catch the loader still at work; it pushes Menu from index 4 to 5.
TEST_F(Program, ThePoolLoaderRunsBetweenServiceAndMenuWhileItLoads) {
    Result r = Run(Headless("2"));
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> roots = ScenarioNames(Dump());
    // Must be an ASSERT: reading roots[4] or roots[5] from a shorter vector is undefined.
    ASSERT_GE(roots.size(), 6u);
    EXPECT_EQ(roots[4], "MoxPoolLoaderSystem");
    EXPECT_EQ(roots[5], "Menu");
}

TEST_F(Program, SameSeedSameRun) {
    ASSERT_EQ(Run(Headless("200")).status, 0);
    // Both runs write the same state.json, so the first dump has to be read into memory before the
    // second run replaces it.
    json first = Dump();
    // Without this the second run would start from what the first one stored, and the two would
    // not have the same beginning.
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run(Headless("200")).status, 0);
    json second = Dump();
    EXPECT_EQ(first["worldSave"], second["worldSave"]);
    EXPECT_EQ(first["player"], second["player"]);
    EXPECT_EQ(first["time"], second["time"]);
}

// Exit statuses tell the cases apart: 2 for a flag that cannot be parsed, 1 for a run that cannot
// start, 0 for the help text.
TEST_F(Program, BadFlagsAndMissingDataFailClearly) {
    Result bad = Run({"--frames", "lots"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames needs a whole number"), std::string::npos) << bad.output;
    // Run() clears DISPLAY and WAYLAND_DISPLAY in the child, so no window can open even on a
    // desktop machine; the message has to name both ways to run without one.
    Result window = Run({"--frames", "1"});
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.output.find("--offscreen"), std::string::npos) << window.output;
    EXPECT_NE(window.output.find("--headless"), std::string::npos) << window.output;
    // SetUp() leaves the test folder empty, so "nowhere" is sure not to exist.
    Result noAssets = Run({"--headless", "--frames", "1", "--assets", (dir / "nowhere").string()});
    EXPECT_EQ(noAssets.status, 1);
    EXPECT_NE(noAssets.output.find("start scene"), std::string::npos) << noAssets.output;
    Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--state-json"), std::string::npos);
}

TEST_F(Program, AWorldSaveSurvivesAKillAndRestores) {
    // A stored world save gives the hero five cash when the level loads.
    {
        // This is the folder Run() passes as --data-dir; no run has created it yet, so the test
        // does.
        fs::create_directories(dir / "data");
        platform::Prefs store(dir / "data" / platform::Prefs::kFileName);
        store.SetString(
            "quick_save",
            "{ \"header\": { \"version\": 1 }, \"L1_Hero\": { \"inventory\": [ { \"name\": \"cash\", "
            "\"quantity\": 5 } ] } }");
        ASSERT_TRUE(store.Save());
    }
    ASSERT_EQ(Run(Headless("120")).status, 0);
    json restored = Dump();
    // Comparing the whole array also rules out a second entry or a doubled quantity.
    ASSERT_EQ(restored["player"]["inventory"], json::parse(R"([{"name": "cash", "quantity": 5}])"));
    // The world save is a string inside the dump, not a nested object, so it is searched as text
    // and the space after the colon matters.
    const std::string saved = restored["worldSave"];
    ASSERT_NE(saved.find("\"quantity\": 5"), std::string::npos) << saved;
    // A run killed without warning keeps what the last one stored.
    pid_t pid = StartEndlessRun();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // SIGKILL cannot be caught, so the program gets no chance to write anything on its way out.
    kill(pid, SIGKILL);
    // Reaps the child and makes sure it is gone before the next run opens the same data folder.
    waitpid(pid, nullptr, 0);
    ASSERT_EQ(Run(Headless("120")).status, 0);
    json again = Dump();
    EXPECT_EQ(again["worldSave"], saved);
    EXPECT_EQ(again["player"]["inventory"], restored["player"]["inventory"]);
    EXPECT_EQ(again["log"]["errors"], 0);
}

// The endless run has no frame limit, so only the signal can bring it to a normal end. The wait
// before it gives the program time to start up.
TEST_F(Program, ATerminationSignalSavesBeforeExiting) {
    pid_t pid = StartEndlessRun();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Had the signal's default action ended the process, WIFEXITED would be false; true means the
    // program handled it and exited by itself.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The folder was empty at the start, so the key can only come from this run. A missing file
    // reads as "" and fails the check as well.
    EXPECT_NE(ReadFile(dir / "data" / "prefs.txt").find("quick_save"), std::string::npos);
}

TEST_F(Program, ACorruptStoredSaveIsSetAsideAndTheGameStarts) {
    // This run creates the data folder, which the stream below could not do, and leaves a store to
    // overwrite.
    ASSERT_EQ(Run(Headless("60")).status, 0);
    // Damage the store itself: the file is detected, moved aside, and the game starts fresh.
    {
        std::ofstream f(dir / "data" / "prefs.txt", std::ios::trunc);
        // The header announces size 12, but only eight characters follow it, and they are not
        // complete JSON. The closing brace of the block flushes the file before the next run.
        f << "quarrow-prefs 1 size 12 crc32 00000000\n{ broken";
    }
    Result r = Run(Headless("120"));
    EXPECT_EQ(r.status, 0) << r.output;
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(dir / "data")) {
        // rfind with position 0 is a "starts with" test. The dot at the end of the prefix keeps
        // the live prefs.txt from counting, while any suffix is accepted.
        setAside = setAside || e.path().filename().string().rfind("prefs.txt.", 0) == 0;
    }
    EXPECT_TRUE(setAside);
    EXPECT_TRUE(Dump()["level"]["loaded"].get<bool>());
}

TEST_F(Program, OffscreenRunWritesAScreenshot) {
    Result r = Run({"--offscreen", "--frames", "30", "--fixed-dt", "0.0166667", "--screenshot",
                    (dir / "shot.png").string(), "--state-json", (dir / "state.json").string()},
                   true, true);
    // Comes before the status check, so that a machine without GL skips the test and does not fail
    // it.
    if (r.output.find("cannot be opened") != std::string::npos) GTEST_SKIP() << "no GL here: " << r.output;
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
    EXPECT_EQ(Dump()["log"]["errors"], 0) << r.output;
}

// Goes through the shell and not Run(), which would clear the DISPLAY that xvfb-run sets for its
// child.
TEST_F(Program, TheWindowOpensUnderAVirtualDisplay) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The leak check is off here for the same reason as in Run() with a GPU driver. The -a option
    // picks a free display number, so a display already in use does not get in the way.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(QUARROW_BINARY) +
        " --frames 60 --fixed-dt 0.0166667 --data-dir " + (dir / "data").string() + " --screenshot " +
        (dir / "window.png").string() + " --state-json " + (dir / "state.json").string() + " > " +
        (dir / "window.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // Read before the status is checked, so that a failure can print what the program wrote.
    const std::string log = ReadFile(dir / "window.txt");
    ASSERT_EQ(status, 0) << log;
    EXPECT_GT(fs::file_size(dir / "window.png"), 1000u);
    json s = Dump();
    EXPECT_TRUE(s["level"]["loaded"].get<bool>());
    EXPECT_EQ(s["log"]["errors"], 0) << log;
}

}  // namespace
