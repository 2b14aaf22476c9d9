// Saves must survive a crash at any moment: whatever point a save is interrupted at, a fresh start finds
// every value of the last completed save or every value of the interrupted one, never a mix and never
// nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file.h"
#include "tests/platform/system/scripted_file_ops.h"
#include "tests/platform/system/test_folder.h"
#include "tests/support/log_capture.h"

namespace platform {
namespace {

using test::ScriptedFileOps;
using test::SimulatedCrash;
using Call = ScriptedFileOps::Call;
using Mode = ScriptedFileOps::Mode;

std::string WorldSave(int aGeneration, int aItems) {
    std::string text = R"({"header":{"version":1,"prisoners_count":)" + std::to_string(aGeneration) +
                       R"(,"beds_count":3,"table_count":1,"release_count":7})";
    for (int i = 0; i < aItems; ++i) {
        text += ",\"Storage " + std::to_string(i) +
                "\":{\"inventory\":[{\"name\":\"Cash\",\"quantity\":" + std::to_string(aGeneration + i) +
                "}]}";
    }
    return text + "}";
}

// The progress box and world save of a game in progress...
PrefsMap OldState() {
    PrefsMap values;
    values["enableSounds"] = 1;
    values["enableVibro"] = 1;
    values["levelIndex"] = 2;
    values["displayLevelIndex"] = 3;
    values["coins"] = 340;
    values["leadboardPlace"] = 24;
    values["quick_save"] = WorldSave(1, 20);
    values["old only"] = std::string("removed by the next save");
    return values;
}

// ...and the same a little later: values changed, one key added, one removed, the world save grown.
PrefsMap NewState() {
    PrefsMap values = OldState();
    values["enableVibro"] = 0;
    values["levelIndex"] = 3;
    values["displayLevelIndex"] = 4;
    values["coins"] = 1275;
    values["leadboardPlace"] = 19;
    values["volume"] = 0.6f;
    values["quick_save"] = WorldSave(2, 26);
    values.erase("old only");
    return values;
}

void MakeLike(Prefs& aPrefs, const PrefsMap& aTarget) {
    for (const auto& [key, value] : aPrefs.Values()) {
        if (!aTarget.count(key)) {
            aPrefs.DeleteKey(key);
            return MakeLike(aPrefs, aTarget);
        }
    }
    for (const auto& [key, value] : aTarget) {
        if (const int* i = std::get_if<int>(&value)) aPrefs.SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) aPrefs.SetFloat(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) aPrefs.SetString(key, *s);
    }
}

// Where a save is stopped, and whether the new state is already in place at that point.
struct StopPoint {
    std::string name;
    std::function<void(ScriptedFileOps&, Mode)> arm;
    bool newInPlace;
    // Closing the folder handle after its sync cannot lose anything, so its failure is no failed save.
    bool failureHarmless = false;
    // The byte count it stops at, or -1 for a stop before a call.
    long byte = -1;
};

std::vector<StopPoint> StopPoints(size_t aFileSize) {
    std::vector<StopPoint> points;
    for (size_t n = 0; n < aFileSize; ++n) {
        points.push_back(
            {"after byte " + std::to_string(n),
             [n](ScriptedFileOps& aOps, Mode aMode) { aOps.StopAtByte(static_cast<long>(n), aMode); }, false,
             false, static_cast<long>(n)});
    }
    points.push_back({"before closing the folder",
                      [](ScriptedFileOps& aOps, Mode aMode) { aOps.StopBefore(Call::CloseFolder, aMode); },
                      true, true});
    const std::pair<Call, bool> calls[] = {{Call::Open, false},      {Call::Sync, false},
                                           {Call::Close, false},     {Call::Rename, false},
                                           {Call::OpenFolder, true}, {Call::SyncFolder, true}};
    for (const auto& [call, newInPlace] : calls) {
        points.push_back({"before call " + std::to_string(static_cast<int>(call)),
                          [call](ScriptedFileOps& aOps, Mode aMode) { aOps.StopBefore(call, aMode); },
                          newInPlace});
    }
    return points;
}

class PrefsCrashTest : public ::testing::Test {
protected:
    test::TestFolder folder;
    std::filesystem::path file = folder / Prefs::kFileName;
};

TEST_F(PrefsCrashTest, SaveInterruptedAnywhereLeavesTheOldOrTheNewStateWhole) {
    std::string oldBytes;
    {
        Prefs prefs(file);
        MakeLike(prefs, OldState());
        ASSERT_TRUE(prefs.Save());
        oldBytes = test::ReadBytes(file);
    }
    const size_t newSize = PrefsFile::Encode(NewState()).size();
    ASSERT_GT(newSize, 2000u) << "the states should be the size of a real store";
    ASSERT_LT(newSize, 4000u) << "every byte is a stop point: keep the test quick";
    const std::vector<StopPoint> points = StopPoints(newSize);

    // Twice: replacing a saved store, and the very first save (where "old" is no file at all).
    for (bool firstSave : {false, true}) {
        const PrefsMap before = firstSave ? PrefsMap() : OldState();
        for (Mode mode : {Mode::Crash, Mode::Fail}) {
            for (const StopPoint& point : points) {
                // A failed write takes the same way out whatever byte it fails at: a few bytes will do.
                if (mode == Mode::Fail && point.byte >= 0 && point.byte != 0 && point.byte != 1 &&
                    point.byte != static_cast<long>(newSize / 2) &&
                    point.byte != static_cast<long>(newSize) - 1) {
                    continue;
                }
                SCOPED_TRACE((firstSave ? "first save, " : "") +
                             std::string(mode == Mode::Crash ? "crash " : "fail ") + point.name);
                std::filesystem::remove(file);
                if (!firstSave) test::WriteBytes(file, oldBytes);

                ScriptedFileOps ops;
                {
                    Prefs prefs(file, ops);
                    ASSERT_EQ(prefs.Values(), before);
                    MakeLike(prefs, NewState());
                    point.arm(ops, mode);
                    bool saved = false;
                    bool crashed = false;
                    try {
                        saved = prefs.Save();
                    } catch (const SimulatedCrash&) {
                        crashed = true;
                    }
                    ASSERT_EQ(crashed, mode == Mode::Crash);
                    const bool savedExpected = mode == Mode::Fail && point.failureHarmless;
                    EXPECT_EQ(saved, savedExpected);
                    EXPECT_EQ(prefs.HasUnsavedChanges(), !savedExpected);

                    // A fresh start: no complaint, no stray file, and one whole state.
                    quarrow::test::LogCapture log;
                    Prefs fresh(file);
                    EXPECT_EQ(fresh.Values(), point.newInPlace ? NewState() : before);
                    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
                    std::vector<std::string> expectedNames;
                    if (point.newInPlace || !firstSave) expectedNames.push_back(Prefs::kFileName);
                    EXPECT_EQ(folder.Names(), expectedNames);
                }
                // A store that only failed saves again on its way out; a crashed one never got the chance.
                EXPECT_EQ(Prefs(file).Values(), mode == Mode::Fail || point.newInPlace ? NewState() : before);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// A real process killed at random moments while it saves over and over: each time, the store read back
// is the last save the process finished or the one it was in the middle of.
TEST_F(PrefsCrashTest, ProcessKilledWhileSavingKeepsAWholeState) {
    auto blob = [](int aGeneration) { return WorldSave(aGeneration, 400); };
    int lastFinished = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Prefs prefs(file);
            int generation = prefs.GetInt("generation");
            for (;;) {
                ++generation;
                prefs.SetInt("generation", generation);
                prefs.SetInt("coins", generation * 10);
                prefs.SetFloat("volume", static_cast<float>(generation) * 0.5f);
                prefs.SetString("quick_save", blob(generation));
                if (!prefs.Save()) ::_exit(2);
                if (::write(fds[1], &generation, sizeof(generation)) != sizeof(generation)) ::_exit(3);
            }
        }
        ::close(fds[1]);
        // Let it finish a few saves, then kill it somewhere in a later one.
        const int wanted = 1 + round % 4;
        int generation = 0;
        for (int seen = 0; seen < wanted; ++seen) {
            ASSERT_EQ(::read(fds[0], &generation, sizeof(generation)),
                      static_cast<ssize_t>(sizeof(generation)));
            lastFinished = generation;
        }
        ::usleep(static_cast<useconds_t>((round * 373) % 2500));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << status;
        while (::read(fds[0], &generation, sizeof(generation)) == static_cast<ssize_t>(sizeof(generation))) {
            lastFinished = generation;
        }
        ::close(fds[0]);

        quarrow::test::LogCapture log;
        Prefs fresh(file);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error)[0];
        const int found = fresh.GetInt("generation");
        EXPECT_GE(found, lastFinished);
        EXPECT_LE(found, lastFinished + 1);
        EXPECT_EQ(fresh.GetInt("coins"), found * 10);
        EXPECT_EQ(fresh.GetFloat("volume"), static_cast<float>(found) * 0.5f);
        EXPECT_EQ(fresh.GetString("quick_save"), blob(found));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{Prefs::kFileName});
        lastFinished = found;
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace platform
