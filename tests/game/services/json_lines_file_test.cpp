// The bounded journal file: whole lines, rotation at the size limit, an existing file's size counted,
// and write failures reported once and recovered from.
#include "game/services/json_lines_file.h"

#include <cerrno>

#include "tests/game/services/fixture.h"

namespace quarrow::test {
namespace {

using platform::test::ReadBytes;
using platform::test::WriteBytes;

class JsonLinesFileTest : public ServicesTest {
protected:
    // SetUp doesn't create the logs folder, so a test that appends straight away also relies on
    // the file making its own folder.
    std::filesystem::path File() const { return DataFile("logs/events.jsonl"); }
    std::filesystem::path Rotated() const { return DataFile("logs/events.1.jsonl"); }
    // Adding 1000 keeps the number at four digits, so lines have equal length and the byte counts
    // in the tests hold for i up to 8999.
    static std::string Line(int i) { return "{\"n\":" + std::to_string(1000 + i) + "}"; }  // 10 bytes + \n
};

// Fails the calls it is told to, with EIO.
class FailingOps : public platform::FileOps {
public:
    bool failOpen = false;
    bool failRename = false;
    int Open(const std::string& aPath, int aFlags, int aMode) override {
        if (failOpen) {
            // Sets errno along with the -1 result, the way the system call reports a failure. With
            // the flags off, calls go through to the real file system.
            errno = EIO;
            return -1;
        }
        return FileOps::Open(aPath, aFlags, aMode);
    }
    int Rename(const std::string& aFrom, const std::string& aTo) override {
        if (failRename) {
            errno = EIO;
            return -1;
        }
        return FileOps::Rename(aFrom, aTo);
    }
};

TEST_F(JsonLinesFileTest, RotatesBeforeALineWouldPassTheLimit) {
    JsonLinesFile file(File(), 100);
    std::string all;
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(file.Append(Line(i)));
        all += Line(i) + "\n";
    }
    // 9 lines of 11 bytes fit in 100; the files hold the newest lines, in order, and never more.
    const std::string current = ReadBytes(File());
    const std::string rotated = ReadBytes(Rotated());
    EXPECT_LE(current.size(), 100u);
    EXPECT_EQ(rotated.size(), 99u);
    EXPECT_EQ(rotated + current, all.substr(all.size() - rotated.size() - current.size()));
    EXPECT_EQ(current.substr(current.size() - 11), Line(24) + "\n");
    EXPECT_EQ(JsonLinesFile::RotatedPathOf("/a/amplitude.jsonl"), "/a/amplitude.1.jsonl");
}

TEST_F(JsonLinesFileTest, AFileFromAnEarlierRunCountsTowardsTheLimit) {
    std::filesystem::create_directories(File().parent_path());
    // 96 bytes are already there, and 96 + 11 = 107 passes 100, so the very first append must
    // rotate. A size counted from zero would miss this.
    WriteBytes(File(), std::string(95, 'x') + "\n");
    JsonLinesFile file(File(), 100);
    ASSERT_TRUE(file.Append(Line(0)));
    EXPECT_EQ(ReadBytes(File()), Line(0) + "\n");
    EXPECT_EQ(ReadBytes(Rotated()).size(), 96u);
}

TEST_F(JsonLinesFileTest, ALineLongerThanTheLimitIsWrittenAloneInAFreshFile) {
    JsonLinesFile file(File(), 20);
    ASSERT_TRUE(file.Append(Line(0)));
    const std::string big(50, 'z');
    // The 51 bytes exceed the limit of 20 even in an empty file, so the line is accepted whole
    // instead of being refused or split. The next append then rotates it away.
    ASSERT_TRUE(file.Append(big));
    EXPECT_EQ(ReadBytes(File()), big + "\n");
    ASSERT_TRUE(file.Append(Line(1)));
    EXPECT_EQ(ReadBytes(File()), Line(1) + "\n");
}

TEST_F(JsonLinesFileTest, WriteFailuresWarnOnceAndTheFileRecovers) {
    // The flags are flipped after the file is constructed and still take effect, so the file goes
    // on using this object, which must outlive it.
    FailingOps ops;
    JsonLinesFile file(File(), 1000, ops);
    ASSERT_TRUE(file.Append(Line(0)));
    ops.failOpen = true;
    EXPECT_FALSE(file.Append(Line(1)));
    EXPECT_FALSE(file.Append(Line(2)));
    EXPECT_EQ(Lines(platform::LogLevel::Warning).size(), 1u);
    ops.failOpen = false;
    ASSERT_TRUE(file.Append(Line(3)));
    EXPECT_EQ(ReadBytes(File()), Line(0) + "\n" + Line(3) + "\n");
}

TEST_F(JsonLinesFileTest, WhenTheOldFileCannotBeKeptItIsDroppedSoTheSizeStaysBounded) {
    FailingOps ops;
    // Two lines take 22 bytes and a third would make 33, so with a limit of 30 rotation is tried
    // at the third line and fails. Appends must still succeed, at the cost of the old lines.
    ops.failRename = true;
    JsonLinesFile failing(File(), 30, ops);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(failing.Append(Line(i)));
    EXPECT_LE(ReadBytes(File()).size(), 30u);
    EXPECT_FALSE(std::filesystem::exists(Rotated()));
    EXPECT_FALSE(Lines(platform::LogLevel::Warning).empty());
}

TEST_F(JsonLinesFileTest, AFolderThatCannotBeMadeIsReported) {
    std::filesystem::create_directories(DataFile("blocked").parent_path());
    // A plain file takes the folder's name, so creating the folder fails whatever the user's
    // permissions are.
    WriteBytes(DataFile("blocked"), "a file where the folder should be");
    JsonLinesFile file(DataFile("blocked/events.jsonl"));
    EXPECT_FALSE(file.Append(Line(0)));
    EXPECT_EQ(Lines(platform::LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace quarrow::test
