/*
 * Checks that saving replaces a file as a whole or leaves it alone, and that bad files and
 * leftover temporaries are handled without losing data. The fixture provides a folder and a path
 * in it. Scripted file operations record the calls, shorten writes or make a chosen step fail. A
 * write fills a temporary file, flushes and closes it, renames it over the target and then flushes
 * the folder. A failure up to the rename must keep the old contents; a failure after it is
 * reported with the new contents already in place.
 */
#include "platform/system/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/crc32.h"
#include "tests/platform/system/scripted_file_ops.h"
#include "tests/platform/system/test_folder.h"

namespace platform {
namespace {

using test::ScriptedFileOps;
using Call = ScriptedFileOps::Call;
using Mode = ScriptedFileOps::Mode;

class AtomicFileTest : public ::testing::Test {
protected:
    test::TestFolder folder;
    // Built from folder, so it has to be declared after it.
    std::filesystem::path file = folder / "save.txt";
};

TEST_F(AtomicFileTest, WriteCreatesThenReplacesAndReadGivesItBack) {
    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    std::string text;
    ASSERT_EQ(AtomicFile::Read(file, text), ReadStatus::Ok);
    EXPECT_EQ(text, "first");

    // The length is given because the text holds a zero byte, where a plain C string would end.
    // Zero, 0xFF and newline must all come back unchanged.
    std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(AtomicFile::Write(file, binary));
    ASSERT_EQ(AtomicFile::Read(file, text), ReadStatus::Ok);
    EXPECT_EQ(text, binary);
    // Nothing but the file itself is left behind.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.txt"});
}

TEST_F(AtomicFileTest, WriteGoesThroughTempFileFsyncRenameAndFolderFsync) {
    ScriptedFileOps ops;
    ASSERT_TRUE(AtomicFile::Write(file, "hello", ops));
    // The order is what protects the data. Flushing before the rename keeps the new name from
    // pointing at contents that are not on disk yet, and flushing the folder makes the rename
    // itself last through a power cut.
    std::vector<Call> expected{Call::Open,   Call::Write,      Call::Sync,       Call::Close,
                               Call::Rename, Call::OpenFolder, Call::SyncFolder, Call::CloseFolder};
    EXPECT_EQ(ops.calls(), expected);
}

TEST_F(AtomicFileTest, ShortAndInterruptedWritesStillWriteEverything) {
    ScriptedFileOps ops;
    // At most 3 bytes per call means at least 334 writes for 1000 bytes, with two interruptions
    // among them.
    ops.SetMaxChunk(3);
    ops.SetInterruptions(2);
    std::string data(1000, 'x');
    // The alphabet repeats every 26 bytes, which is no multiple of 3, so a chunk skipped or
    // written twice would shift the letters and show up.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(AtomicFile::Write(file, data, ops));
    EXPECT_EQ(test::ReadBytes(file), data);
}

// No bytes to write must not mean no file.
TEST_F(AtomicFileTest, EmptyDataGivesAnEmptyFile) {
    ASSERT_TRUE(AtomicFile::Write(file, ""));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

// A failing step leaves the old contents, removes the temporary file and says what went wrong.
TEST_F(AtomicFileTest, FailureAtAnyStepKeepsTheOldFileAndCleansUp) {
    struct Case {
        Call call;
        const char* words;
    };
    const Case cases[] = {{Call::Open, "cannot create"},
                          {Call::Write, "writing"},
                          {Call::Sync, "flushing"},
                          {Call::Close, "closing"},
                          {Call::Rename, "renaming"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.call));
        // Restores the old contents for each row, so every step fails from the same start.
        test::WriteBytes(file, "old");
        ScriptedFileOps ops;
        ops.StopBefore(c.call, Mode::Fail, ENOSPC);
        FileResult result = AtomicFile::Write(file, "new contents", ops);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.words), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
        // The reason has to be taken from errno before the cleanup runs, since closing or removing
        // the temporary file could replace it.
        EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
        EXPECT_EQ(test::ReadBytes(file), "old");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.txt"});
    }
}

TEST_F(AtomicFileTest, WriteThatStopsMakingProgressFailsInsteadOfLooping) {
    struct ZeroWrites : FileOps {
        // Zero is neither an error nor progress, so a loop that only looks for negative results
        // would never end. Other operations keep their inherited behaviour.
        long Write(int, const char*, size_t) override { return 0; }
    } ops;
    test::WriteBytes(file, "old");
    EXPECT_FALSE(AtomicFile::Write(file, "new", ops));
    EXPECT_EQ(test::ReadBytes(file), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.txt"});
}

TEST_F(AtomicFileTest, FolderSyncFailureIsReportedButUnsupportedFolderSyncIsNot) {
    ScriptedFileOps ops;
    // EINVAL means the file system cannot flush folders at all, which is no fault of this write,
    // so it counts as success.
    ops.SetFolderSyncErrno(EINVAL);
    EXPECT_TRUE(AtomicFile::Write(file, "one", ops));

    // EIO is a real failure. It comes after the rename, so a caller must not take a failed result
    // as proof that the old contents are still there.
    ops.SetFolderSyncErrno(EIO);
    FileResult result = AtomicFile::Write(file, "two", ops);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("power cut"), std::string::npos) << result.error;
    // The new contents are in place all the same.
    EXPECT_EQ(test::ReadBytes(file), "two");
}

TEST_F(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    // Old text in the output must be cleared, or a caller could take it for the file's contents.
    std::string text = "stale";
    EXPECT_EQ(AtomicFile::Read(folder / "nothing", text), ReadStatus::Missing);
    EXPECT_TRUE(text.empty());

    // A folder exists but cannot be read as a file. It must not look like Missing, which a caller
    // may take as leave to start afresh.
    std::filesystem::create_directory(folder / "dir");
    std::string error;
    EXPECT_EQ(AtomicFile::Read(folder / "dir", text, &error), ReadStatus::Failed);
    EXPECT_NE(error.find((folder / "dir").string()), std::string::npos) << error;
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderFailsWithAClearMessage) {
    // Missing parent folders are not created on the way.
    FileResult result = AtomicFile::Write(folder / "no" / "such" / "file", "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
}

TEST_F(AtomicFileTest, SetAsideNeverReplacesAnotherFile) {
    std::vector<std::filesystem::path> kept;
    for (int i = 0; i < 3; ++i) {
        test::WriteBytes(file, "version " + std::to_string(i));
        std::filesystem::path to;
        ASSERT_TRUE(AtomicFile::SetAside(file, "corrupt", &to));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(to.parent_path(), folder.path());
        // A result of 0 from rfind with position 0 means the name starts with this prefix; what
        // follows it keeps the names apart.
        EXPECT_EQ(to.filename().string().rfind("save.txt.corrupt-", 0), 0u) << to;
        kept.push_back(to);
    }
    // Three moves within (most likely) the same second: three distinct names, contents intact.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::ReadBytes(kept[i]), "version " + std::to_string(i));
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    EXPECT_NE(kept[0], kept[2]);
}

TEST_F(AtomicFileTest, SetAsideFailureKeepsTheFileAndExplains) {
    test::WriteBytes(file, "bad");
    ScriptedFileOps ops;
    // Setting aside uses the rename that refuses to overwrite, so that is the step to fail. The
    // output path is optional, hence the nullptr.
    ops.StopBefore(Call::RenameNoReplace, Mode::Fail, EROFS);
    FileResult result = AtomicFile::SetAside(file, "corrupt", nullptr, ops);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    EXPECT_EQ(test::ReadBytes(file), "bad");
}

TEST_F(AtomicFileTest, RemoveStaleTempsClearsOnlyTempsOfDeadProcessesAndOurOwn) {
    // The child exits at once and is then waited for, which leaves a process id that no longer
    // runs. Without the wait it would linger as a zombie and still look alive.
    pid_t dead = ::fork();
    // Leaves without running exit handlers or flushing output buffers copied from the test
    // process.
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);

    const std::string base = file.string();
    test::WriteBytes(file, "real");
    test::WriteBytes(AtomicFile::TempPathFor(file), "ours");
    test::WriteBytes(base + ".tmp-" + std::to_string(dead), "dead");
    // The parent process is still running, so its temporary file may be in use and has to stay.
    test::WriteBytes(base + ".tmp-" + std::to_string(::getppid()), "alive");
    test::WriteBytes(base + ".tmp-abc", "not a pid");
    test::WriteBytes(folder / "other.txt.tmp-1", "another file's");

    // Two go: our own and the dead process's. A suffix that is no process id and a temporary of
    // another file are left alone.
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(file), 2);
    std::vector<std::string> expected{"other.txt.tmp-1", "save.txt",
                                      "save.txt.tmp-" + std::to_string(::getppid()), "save.txt.tmp-abc"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Names(), expected);
}

TEST(Crc32Test, MatchesTheStandardCheckValues) {
    EXPECT_EQ(Crc32(""), 0u);
    // The usual check value for CRC-32; a wrong polynomial, bit order or final inversion would
    // change it.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // Feeding it in parts gives the same as all at once.
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
}

}  // namespace
}  // namespace platform
