/*
 * Checks how the data folder is picked from an override, environment variables and the user
 * database, and how it is then created or refused. The fixture clears the override and the
 * variables first, so a result depends on what the test itself sets. Locate is checked for the
 * path it picks, Ensure for the folder on disk and for the wording of its error. The override is
 * static state that outlives a fixture, which is why it is cleared on both sides of a test.
 */
#include "platform/system/data_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/platform/system/env_guard.h"
#include "tests/platform/system/test_folder.h"
#include "tests/support/log_capture.h"

namespace platform {
namespace {

class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The guard keeps the value it finds at the first Set of a name and restores it when the
        // fixture is destroyed, so the real HOME survives these tests.
        env.Set("QUARROW_DATA_DIR", nullptr);
        env.Set("XDG_DATA_HOME", nullptr);
        env.Set("HOME", nullptr);
        DataDirectory::SetOverride("");
    }
    void TearDown() override { DataDirectory::SetOverride(""); }

    test::EnvGuard env;
    test::TestFolder folder;
};

TEST_F(DataDirectoryTest, SourcesTakePrecedenceInOrder) {
    struct Case {
        const char* name;
        const char* override;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Null leaves a source unset, while "" sets it to an empty value; both must fall through to
    // the next source. In the last row "/srv/./q/" loses its dot but keeps the trailing slash, and
    // path equality tells "/srv/q/" from "/srv/q".
    const Case cases[] = {
        {"home only", nullptr, nullptr, nullptr, "/home/ann", "/home/ann/.local/share/quarrow"},
        {"xdg beats home", nullptr, nullptr, "/data/xdg", "/home/ann", "/data/xdg/quarrow"},
        {"relative xdg is ignored", nullptr, nullptr, "rel/xdg", "/home/ann",
         "/home/ann/.local/share/quarrow"},
        {"empty xdg is ignored", nullptr, nullptr, "", "/home/ann", "/home/ann/.local/share/quarrow"},
        {"env beats xdg", nullptr, "/srv/q", "/data/xdg", "/home/ann", "/srv/q"},
        {"empty env is ignored", nullptr, "", "/data/xdg", "/home/ann", "/data/xdg/quarrow"},
        {"override beats env", "/opt/saves", "/srv/q", "/data/xdg", "/home/ann", "/opt/saves"},
        {"trailing slashes and dots tidy up", nullptr, "/srv/./q/", nullptr, "/home/ann/", "/srv/q/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four sources are written on each pass, since values from the previous row would
        // otherwise leak into this one.
        DataDirectory::SetOverride(c.override ? c.override : "");
        env.Set("QUARROW_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        std::string error;
        EXPECT_EQ(DataDirectory::Locate(&error), std::filesystem::path(c.expected));
        EXPECT_TRUE(error.empty()) << error;
    }
}

TEST_F(DataDirectoryTest, RelativeOverrideIsFixedWhenSet) {
    std::filesystem::path before = std::filesystem::current_path();
    DataDirectory::SetOverride("my-saves");
    EXPECT_TRUE(DataDirectory::HasOverride());
    ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    // The expected path lies under the old working folder. A relative override resolved only at
    // Locate would land in the temporary folder instead.
    EXPECT_EQ(DataDirectory::Locate(), (before / "my-saves").lexically_normal());
    // The working folder belongs to the whole process, so it is put back before later code relies
    // on it.
    ASSERT_EQ(::chdir(before.c_str()), 0);
    DataDirectory::SetOverride("");
    EXPECT_FALSE(DataDirectory::HasOverride());
}

TEST_F(DataDirectoryTest, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
    // HOME is unset: the folder still comes from the user's entry, never from the current folder.
    std::filesystem::path located = DataDirectory::Locate();
    if (located.empty()) GTEST_SKIP() << "this user has no home folder in the user database";
    EXPECT_TRUE(located.is_absolute());
    // These two names are the tail of ".local/share/quarrow", which can be checked without knowing
    // the user's home.
    EXPECT_EQ(located.filename(), "quarrow");
    EXPECT_EQ(located.parent_path().filename(), "share");
}

TEST_F(DataDirectoryTest, EnsureCreatesTheFolderWithItsParents) {
    // Neither "a" nor "b" exists yet, so creating only the last level would fail.
    std::filesystem::path wanted = folder / "a" / "b" / "quarrow";
    env.Set("QUARROW_DATA_DIR", wanted.c_str());
    std::string error;
    EXPECT_EQ(DataDirectory::Ensure(&error), wanted);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    // A second call finds it in place.
    EXPECT_EQ(DataDirectory::Ensure(), wanted);
}

TEST_F(DataDirectoryTest, EnsureExplainsWhyTheFolderCannotBeUsed) {
    test::WriteBytes(folder / "plain-file", "x");
    struct Case {
        std::filesystem::path path;
        const char* words;
    };
    // The first path exists but is a regular file; the second has that file as its parent, so the
    // creation itself fails.
    const Case cases[] = {
        {folder / "plain-file", "is not a folder"},
        {folder / "plain-file" / "below", "cannot create the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DataDirectory::SetOverride(c.path.string());
        // A new capture per case, started before Ensure, makes the count of one error below apply
        // to this path alone.
        quarrow::test::LogCapture log;
        std::string error;
        EXPECT_TRUE(DataDirectory::Ensure(&error).empty());
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        // ASSERT rather than EXPECT, because the next line indexes the first entry.
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(error), std::string::npos);
    }
}

}  // namespace
}  // namespace platform
