// What a store does with a file it cannot trust: report it, keep it under another name, start empty.
#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file.h"
#include "tests/platform/system/scripted_file_ops.h"
#include "tests/platform/system/test_folder.h"
#include "tests/support/log_capture.h"

namespace platform {
namespace {

using test::ScriptedFileOps;

class PrefsLoadTest : public ::testing::Test {
protected:
    // Encoding through PrefsFile gives the cases below well-formed bytes, so each cut, zeroed tail
    // or flipped bit is the only thing wrong with its file.
    std::string GoodFile() {
        PrefsMap values;
        values["coins"] = 500;
        values["levelIndex"] = 3;
        values["quick_save"] = std::string(R"({"header":{"version":1}})");
        return PrefsFile::Encode(values);
    }
    // The names in the folder other than the store's own file.
    std::vector<std::string> Others() {
        std::vector<std::string> names = folder.Names();
        std::erase(names, std::string(Prefs::kFileName));
        return names;
    }

    test::TestFolder folder;
    // Members are initialised in declaration order, so this has to stay below folder, which its
    // initialiser uses.
    std::filesystem::path file = folder / Prefs::kFileName;
};

TEST_F(PrefsLoadTest, DamagedFilesAreReportedKeptAsideAndDefaultsUsed) {
    const std::string good = GoodFile();
    std::string flipped = good;
    // One bit changes and the length stays the same, so comparing sizes cannot find this damage;
    // the case expects the checksum to.
    flipped[good.size() / 2] ^= 0x04;
    struct Case {
        const char* name;
        std::string bytes;
        const char* tag;
        const char* words;
    };
    // The tag becomes part of the kept file's name and words is a piece of the logged problem. The
    // garbage row passes its length because a plain literal would end at its first zero byte. The
    // zero-filled tail keeps the full length, so it must fail on the checksum and not as torn.
    const Case cases[] = {
        {"empty", "", "corrupt", "is empty"},
        {"garbage", std::string("\0\0\0\0\x13\x37 random bytes \xff", 20), "corrupt",
         "not a preferences file"},
        {"torn in the header", good.substr(0, 12), "corrupt", "ends inside its header"},
        {"torn in the body", good.substr(0, good.size() * 2 / 3), "corrupt", "is torn"},
        {"zero-filled tail", good.substr(0, good.size() - 40) + std::string(40, '\0'), "corrupt", "checksum"},
        {"flipped bit", flipped, "corrupt", "checksum"},
        {"newer format", "quarrow-prefs 7 size 0 crc32 00000000\n", "newer", "newer version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files kept from the previous case would break the check for exactly one other file.
        for (const std::string& name : folder.Names())
            std::filesystem::remove(folder / name);
        test::WriteBytes(file, c.bytes);

        // The capture has to exist before the store, because the damage is reported during
        // construction. A new one per case keeps the count at one.
        quarrow::test::LogCapture log;
        Prefs prefs(file);
        EXPECT_EQ(prefs.Count(), 0u);
        EXPECT_EQ(prefs.GetInt("coins", -1), -1);
        EXPECT_TRUE(prefs.CanSave());

        // Reported once, naming the file, the problem and where it went.
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        const std::string& error = errors[0];
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;

        // Moved aside with its bytes intact, not deleted.
        EXPECT_FALSE(std::filesystem::exists(file));
        std::vector<std::string> others = Others();
        ASSERT_EQ(others.size(), 1u);
        // With a start position of 0, rfind can only match at the very beginning, so a result of 0
        // means "starts with". What follows the tag and dash is left open.
        EXPECT_EQ(others[0].rfind(std::string(Prefs::kFileName) + "." + c.tag + "-", 0), 0u) << others[0];
        EXPECT_NE(error.find(others[0]), std::string::npos) << error;
        EXPECT_EQ(test::ReadBytes(folder / others[0]), c.bytes);

        // The store goes on: the next save makes a good file beside the kept one.
        prefs.SetInt("coins", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(file).GetInt("coins"), 1);
        // An unchanged list shows that the save neither touched the kept file nor left a temporary
        // one behind.
        EXPECT_EQ(Others(), others);
    }
}

// Each store is destroyed before the next damage is written, so the second load finds a kept file
// already in the folder and must choose a different name.
TEST_F(PrefsLoadTest, SecondDamagedFileDoesNotReplaceTheFirstKeptOne) {
    test::WriteBytes(file, "first damage");
    { Prefs prefs(file); }
    test::WriteBytes(file, "second damage");
    { Prefs prefs(file); }
    std::vector<std::string> others = Others();
    ASSERT_EQ(others.size(), 2u);
    std::vector<std::string> contents{test::ReadBytes(folder / others[0]),
                                      test::ReadBytes(folder / others[1])};
    // The names do not say which damage came first, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PrefsLoadTest, UnreadableFileIsNeverReplaced) {
    // A folder where the file should be: it cannot be read, so it must not be saved over either.
    std::filesystem::create_directory(file);
    quarrow::test::LogCapture log;
    {
        Prefs prefs(file);
        EXPECT_FALSE(prefs.CanSave());
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(file.string()), std::string::npos)
            << log.Texts(LogLevel::Error)[0];
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("not saving"), std::string::npos)
            << log.Texts(LogLevel::Error)[0];

        // The change gives Save something to write. It is still pending when the scope ends, so
        // the checks after the scope also cover the destructor.
        prefs.SetInt("coins", 1);
        EXPECT_FALSE(prefs.Save());
        // One error comes from the load and one from the refused Save.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(Others().empty());
}

TEST_F(PrefsLoadTest, DamagedFileThatCannotBeMovedAsideIsNeverReplaced) {
    test::WriteBytes(file, "damaged");
    ScriptedFileOps ops;
    // This has to be set before the store is built, since moving the damaged file aside is part of
    // loading. EROFS is the source of the "Read-only file system" text expected below.
    ops.StopBefore(ScriptedFileOps::Call::RenameNoReplace, ScriptedFileOps::Mode::Fail, EROFS);
    quarrow::test::LogCapture log;
    {
        Prefs prefs(file, ops);
        EXPECT_FALSE(prefs.CanSave());
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("Read-only file system"), std::string::npos)
            << log.Texts(LogLevel::Error)[0];
        prefs.SetInt("coins", 1);
        EXPECT_FALSE(prefs.Save());
        // The destructor's last save refuses too.
    }
    EXPECT_EQ(test::ReadBytes(file), "damaged");
    // A save puts its file in place with Rename, so a count of zero shows that neither Save nor
    // the destructor got that far.
    EXPECT_EQ(ops.Count(ScriptedFileOps::Call::Rename), 0);
}

TEST_F(PrefsLoadTest, LeftoverTemporaryFileOfAnInterruptedSaveIsIgnoredAndCleared) {
    test::WriteBytes(file, GoodFile());
    // A temporary file cut short by a crash of this very process id.
    test::WriteBytes(folder.path() / (std::string(Prefs::kFileName) + ".tmp-" + std::to_string(::getpid())),
                     GoodFile().substr(0, 30));
    quarrow::test::LogCapture log;
    Prefs prefs(file);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_EQ(prefs.GetInt("coins"), 500);
    // Nothing was set or saved here, so it was the load that removed the leftover.
    EXPECT_TRUE(Others().empty());
}

}  // namespace
}  // namespace platform
