/*
 * These tests drive a preferences store through its whole life: typed reads and writes in memory,
 * saving, and reading the file back through a second store. A test usually closes the first store,
 * or saves it, before opening another on the same path, so that what it reads must have come from
 * disk. Tests that need to count writes or make one fail pass in ScriptedFileOps, where one Rename
 * stands for one completed save. The last test uses the process-wide store instead and follows a
 * pause event from the game's handler to the file.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/system/app_events.h"
#include "tests/platform/system/env_guard.h"
#include "tests/platform/system/scripted_file_ops.h"
#include "tests/platform/system/test_folder.h"
#include "tests/support/log_capture.h"

namespace platform {
namespace {

using test::ScriptedFileOps;

class PrefsTest : public ::testing::Test {
protected:
    test::TestFolder folder;
    std::filesystem::path file = folder / Prefs::kFileName;
};

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("coins"), 0);
    EXPECT_EQ(prefs.GetInt("leadboardPlace", 24), 24);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("quick_save"), "");
    EXPECT_EQ(prefs.GetString("name", "YOU"), "YOU");
    EXPECT_FALSE(prefs.HasKey("coins"));
    // Asking for a missing key must not create it, or a store that was only read would have
    // something to save.
    EXPECT_FALSE(prefs.HasUnsavedChanges());
}

// A key holds one typed value; reading it as another type gives the default of that read.
TEST_F(PrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
    Prefs prefs(file);
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "12");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // The values -1, -1.0f and "none" are the defaults passed to the reads, so each stored key
    // shows its own value in one column only. The string "12" is not parsed: read as an int it
    // gives -1.
    const Case cases[] = {
        {"i", 7, -1.0f, "none"},
        {"f", -1, 2.5f, "none"},
        {"s", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(prefs.GetString(c.key, "none"), c.asString);
    }
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs prefs(file);
    prefs.SetInt("k", 3);
    prefs.SetString("k", "three");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "three");
    prefs.SetFloat("k", 3.0f);
    EXPECT_EQ(prefs.GetString("k", "gone"), "gone");
    EXPECT_EQ(prefs.GetFloat("k"), 3.0f);
    // A key has one slot whatever the type; three sets of different types still leave a single
    // entry.
    EXPECT_EQ(prefs.Count(), 1u);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs prefs(file);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    // Deleting an unknown key is allowed and leaves the others alone.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_EQ(prefs.Count(), 0u);
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PrefsTest, SavedValuesComeBackInANewStore) {
    // The second part needs the js delimiter because the text contains a closing parenthesis
    // followed by a quote, in "Storage (1)", which would end a plain raw string.
    const std::string worldSave =
        R"({"header":{"version":1,"prisoners_count":2,"beds_count":3,"table_count":1,"release_count":0},)"
        R"js("Storage (1)":{"inventory":[{"name":"Cash","quantity":12}]}})js";
    {
        Prefs prefs(file);
        prefs.SetInt("enableSounds", 1);
        prefs.SetInt("enableVibro", 0);
        prefs.SetInt("levelIndex", 4);
        prefs.SetInt("displayLevelIndex", 5);
        prefs.SetInt("coins", 1250);
        prefs.SetInt("leadboardPlace", 24);
        prefs.SetFloat("volume", 0.8f);
        prefs.SetString("quick_save", worldSave);
        prefs.SetString("to be deleted", "x");
        // The first save puts the extra key on disk, so the second one has to take it out of the
        // file again, not just out of memory.
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("to be deleted");
        ASSERT_TRUE(prefs.Save());
    }
    Prefs again(file);
    // Nine keys were set and one was deleted.
    EXPECT_EQ(again.Count(), 8u);
    EXPECT_EQ(again.GetInt("enableSounds"), 1);
    // The default here is 1 so that a stored 0 can be told from a key that was lost.
    EXPECT_EQ(again.GetInt("enableVibro", 1), 0);
    EXPECT_EQ(again.GetInt("levelIndex"), 4);
    EXPECT_EQ(again.GetInt("displayLevelIndex"), 5);
    EXPECT_EQ(again.GetInt("coins"), 1250);
    EXPECT_EQ(again.GetInt("leadboardPlace"), 24);
    EXPECT_EQ(again.GetFloat("volume"), 0.8f);
    EXPECT_EQ(again.GetString("quick_save"), worldSave);
    EXPECT_FALSE(again.HasKey("to be deleted"));
    EXPECT_FALSE(again.HasUnsavedChanges());
}

TEST_F(PrefsTest, FileIsReadableText) {
    Prefs prefs(file);
    prefs.SetInt("coins", 120);
    prefs.SetString("quick_save", R"({"header":{"version":1}})");
    ASSERT_TRUE(prefs.Save());
    std::string text = test::ReadBytes(file);
    // The header is checked only up to the size field, because the numbers after it depend on the
    // contents.
    EXPECT_EQ(text.rfind("quarrow-prefs 1 size ", 0), 0u) << text;
    EXPECT_NE(text.find(R"({"key": "coins", "int": 120})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"key": "quick_save", "string": "{\"header\":{\"version\":1}}"})"),
              std::string::npos)
        << text;
}

// Whatever bytes the game puts in a string or a key come back unchanged.
TEST_F(PrefsTest, StringsAndKeysKeepEveryByte) {
    // A text with 5000 quoted and escaped entries checks that length and heavy escaping together
    // do not cut or alter a value.
    std::string big = R"({"header":{"version":1},"items":[)";
    for (int i = 0; i < 5000; ++i)
        big += R"({"name":"Cash \"quoted\" \\ )" + std::to_string(i) + R"(","quantity":1},)";
    big += "{}]}";
    // The second entry passes its length, 3 + 1 + 6 = 10, because the literal alone would stop at
    // the embedded zero. Several others are not valid UTF-8 and must still come back byte for
    // byte, not replaced or rejected.
    const std::string cases[] = {
        "",
        std::string("nul\0inside", 10),
        "tabs\tnew\nlines\r and \x01\x1f controls",
        "quotes \" and \\ backslashes / slashes",
        "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",  // valid UTF-8: é, €, an emoji
        "\xff\xfe not UTF-8",
        "lone continuation \x80",
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80",
        "cut short \xe2\x82",
        big,
    };
    {
        Prefs prefs(file);
        int i = 0;
        for (const std::string& value : cases) {
            prefs.SetString("value " + std::to_string(i), value);
            // The same bytes are used inside a key, with the case's index as the value. Reading
            // the index back shows that no two keys were merged or swapped.
            prefs.SetInt(value.empty() ? std::string("empty-key-stand-in") : "key:" + value, i);
            ++i;
        }
        // The empty string is a key like any other.
        prefs.SetInt("", 42);
        ASSERT_TRUE(prefs.Save());
    }
    Prefs again(file);
    int i = 0;
    for (const std::string& value : cases) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again.GetString("value " + std::to_string(i)), value);
        EXPECT_EQ(again.GetInt(value.empty() ? std::string("empty-key-stand-in") : "key:" + value, -1), i);
        ++i;
    }
    EXPECT_EQ(again.GetInt("", -1), 42);
}

TEST_F(PrefsTest, NumbersKeepTheirExactValue) {
    // These are values that a short decimal form or a careless parser would lose: signed zero, the
    // smallest denormal, the extremes, infinities and NaN. 16777217 is 2^24 + 1, which a float
    // cannot hold, so the literal is already rounded to 16777216 and that is what must return.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            -2.75f,
                            16777217.0f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const int ints[] = {0, -1, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    {
        Prefs prefs(file);
        for (size_t i = 0; i < std::size(floats); ++i)
            prefs.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i)
            prefs.SetInt("i" + std::to_string(i), ints[i]);
        ASSERT_TRUE(prefs.Save());
    }
    Prefs again(file);
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        // The default 12345 is not in the table, so a value that was dropped from the file cannot
        // pass by accident.
        float read = again.GetFloat("f" + std::to_string(i), 12345.0f);
        // NaN never compares equal to itself, and only its being NaN is required, not its exact
        // bits.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            // Comparing bits tells -0.0f from 0.0f, which == treats as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(floats[i]));
        }
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(again.GetInt("i" + std::to_string(i), 12345), ints[i]);
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    ScriptedFileOps ops;
    Prefs prefs(file, ops);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(ops.Count(ScriptedFileOps::Call::Rename), 0) << "an untouched store writes nothing";

    prefs.SetInt("coins", 5);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("quick_save", "{}");
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.Save());
    // Three sets followed by two saves give one rename: changes are gathered until Save, and the
    // second Save finds nothing pending.
    EXPECT_EQ(ops.Count(ScriptedFileOps::Call::Rename), 1);

    // Setting what is already there, or deleting what is not, is no change.
    prefs.SetInt("coins", 5);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("quick_save", "{}");
    prefs.DeleteKey("missing");
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(ops.Count(ScriptedFileOps::Call::Rename), 1);

    struct Change {
        const char* what;
        std::function<void(Prefs&)> apply;
    };
    // The changes run in order on the same store, each starting from what the one before left.
    // When "delete all" runs, coins and quick_save are still present, so there is something to
    // remove.
    const Change changes[] = {
        {"new int", [](Prefs& p) { p.SetInt("coins", 6); }},
        {"-0 is not 0", [](Prefs& p) { p.SetFloat("volume", -0.0f); }},
        {"same text, other type", [](Prefs& p) { p.SetString("coins", "6"); }},
        {"delete", [](Prefs& p) { p.DeleteKey("volume"); }},
        {"delete all", [](Prefs& p) { p.DeleteAll(); }},
    };
    // It starts at 1 for the save made above, and each change must add exactly one, ending at 6.
    int renames = 1;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(prefs);
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(ops.Count(ScriptedFileOps::Call::Rename), ++renames);
    }
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasUnsavedChanges()) << "clearing an empty store is no change";
}

TEST_F(PrefsTest, DestroyingTheStoreSavesPendingChanges) {
    {
        Prefs prefs(file);
        prefs.SetInt("coins", 77);
    }
    // The inner scope has ended, so this reads what the destructor wrote without any call to Save.
    EXPECT_EQ(Prefs(file).GetInt("coins"), 77);
}

TEST_F(PrefsTest, FailedSaveIsReportedAndRetriedByTheNextSave) {
    ScriptedFileOps ops;
    Prefs prefs(file, ops);
    prefs.SetInt("coins", 1);
    // A good file has to exist first, so that the failed save below has something it could have
    // damaged.
    ASSERT_TRUE(prefs.Save());

    prefs.SetInt("coins", 2);
    // The failure applies once: the next Save on the same ops goes through.
    ops.StopBefore(ScriptedFileOps::Call::Sync, ScriptedFileOps::Mode::Fail, EIO);
    quarrow::test::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(file.string()), std::string::npos)
        << log.Texts(LogLevel::Error)[0];
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("Input/output error"), std::string::npos)
        << log.Texts(LogLevel::Error)[0];
    // LastError holds the logged message without its "Prefs: " prefix, so the expected text is the
    // log line with that many characters cut off.
    EXPECT_EQ(prefs.LastError(), log.Texts(LogLevel::Error)[0].substr(std::string("Prefs: ").size()));
    // The change has to stay pending after a failure, otherwise the next Save would see nothing to
    // do and the value 2 would never reach the disk.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(Prefs(file).GetInt("coins"), 1) << "the file on disk is the last good one";

    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.LastError().empty());
    EXPECT_EQ(Prefs(file).GetInt("coins"), 2);
}

TEST_F(PrefsTest, StoreWithoutAFileWorksInMemoryButCannotSave) {
    // Braces are needed: with parentheses this line would declare a function instead of a store.
    Prefs prefs{std::filesystem::path()};
    prefs.SetInt("coins", 3);
    EXPECT_EQ(prefs.GetInt("coins"), 3);
    EXPECT_FALSE(prefs.CanSave());
    // The capture starts after construction, so the single error counted below belongs to Save.
    quarrow::test::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("has no file"), std::string::npos)
        << log.Texts(LogLevel::Error)[0];
}

TEST_F(PrefsTest, SharedStoreLivesInTheDataFolder) {
    test::EnvGuard env;
    // The variable is set before this test first asks for the shared store, whose path is expected
    // to come from it.
    env.Set("QUARROW_DATA_DIR", (folder / "data").c_str());
    Prefs& shared = Prefs::Shared();
    EXPECT_EQ(&shared, &Prefs::Shared());
    EXPECT_EQ(shared.FilePath(), folder / "data" / Prefs::kFileName);
    // The test never creates this folder itself; getting the shared store does.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
    shared.SetInt("coins", 9);
    EXPECT_TRUE(shared.Save());
    EXPECT_EQ(Prefs(folder / "data" / Prefs::kFileName).GetInt("coins"), 9);

    // What the game's pause handlers store reaches the disk without anyone asking for a flush.
    AppEvents::Reset();
    Subscription writer = AppEvents::EventPause.Subscribe(
        [&](bool aPaused) { shared.SetString("quick_save", aPaused ? "{\"paused\":1}" : "{\"paused\":0}"); });
    AppEvents::ReportFocus(false);
    // Losing focus raises EventPause with true, and the handler sets the string. Nothing being
    // pending once ReportFocus returns shows that the store was saved after the handler ran; a
    // save before it would have missed the new text.
    EXPECT_FALSE(shared.HasUnsavedChanges());
    EXPECT_EQ(Prefs(folder / "data" / Prefs::kFileName).GetString("quick_save"), "{\"paused\":1}");
    AppEvents::ReportFocus(true);
    EXPECT_EQ(Prefs(folder / "data" / Prefs::kFileName).GetString("quick_save"), "{\"paused\":0}");
    // The handler captures this function's locals by reference, so it must not stay subscribed
    // after the test returns.
    AppEvents::EventPause.Unsubscribe(writer);
    AppEvents::Reset();
}

}  // namespace
}  // namespace platform
