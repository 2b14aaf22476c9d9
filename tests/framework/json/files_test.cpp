// The file helpers, Base64 and the resource loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "framework/json/mox_base64.h"
#include "framework/json/mox_json.h"
#include "framework/json/mox_json_binary_writer.h"

namespace moxwork::json {
namespace {

// Tests saving and loading JSON documents as text and as binary, loading them from resources, and
// Base64. The MoxJSONFiles fixture gives each test a temporary path of its own; the binary and
// text tests save a document, compare the file with the in-memory form, then load it and compare
// prints. The MoxJSONResources fixture serves resources from a map through a reader it installs in
// MoxJSON, and takes that reader out again after each test. Failures must arrive as
// MoxJSONException, and where the text is checked it names the file or resource concerned.
class MoxJSONFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id together keep tests that run at the same time in separate
        // processes out of each other's files.
        _dir = std::filesystem::temp_directory_path() /
               (std::string("moxjson_") + info->name() + "_" + std::to_string(::getpid()));
        // Clears leftovers but does not create the directory. A test needs WriteAll, a save or
        // create_directories to bring it into being.
        std::filesystem::remove_all(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::string PathOf(const std::string& aName) const { return (_dir / aName).string(); }
    static std::string ReadAll(const std::string& aPath) {
        // Binary mode keeps line ends as they are, which the byte comparisons need. A file that
        // cannot be opened reads as an empty string.
        std::ifstream f(aPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void WriteAll(const std::string& aPath, const std::string& aText) {
        std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller goes on to load it.
        std::ofstream(aPath, std::ios::binary) << aText;
    }

    // Builds a new, equal document on every call, so a test can save one and compare with another.
    // The line break inside "c" matters: the text loader joins lines without a separator, so the
    // break survives only if it is written as an escape.
    static MoxJSONHandle Doc() {
        MoxJSONHandle doc = MoxJSONObject::Create();
        doc["a"].SetAsInt(1);
        doc["b"]["c"].SetValue("line\nbreak");
        return doc;
    }

    std::filesystem::path _dir;
};

TEST_F(MoxJSONFiles, TextFilesHoldTheIndentedForm) {
    const std::string path = PathOf("nested/dir/save.json");
    Doc().SaveToFileAsText(path);  // creates the directories
    EXPECT_EQ(ReadAll(path), Doc().Export(""));
    EXPECT_EQ(MoxJSONHandle(MoxJSON::LoadFromFileAsText(path)).ToString(), Doc().ToString());
}

TEST_F(MoxJSONFiles, TextFileLinesAreJoinedWithoutSeparators) {
    const std::string path = PathOf("lines.json");
    // A CRLF file; "a" spans two lines inside its quotes and "b" ends a line with a backslash, which
    // then escapes the first character of the next line.
    WriteAll(path, "{\r\n \"a\": \"x\r\ny\",\r\n \"b\": \"p\\\r\nn\"\r\n}\r\n");
    const MoxJSONHandle doc = MoxJSON::LoadFromFileAsText(path);
    // The CRLF falls between x and y and vanishes with nothing put in its place.
    EXPECT_EQ(doc["a"].Value(), "xy");
    // The first line ends in p and a backslash, the next starts with n. Joined they read as the
    // escape \n, which becomes a line feed.
    EXPECT_EQ(doc["b"].Value(), "p\n");
}

TEST_F(MoxJSONFiles, MissingAndBadTextFiles) {
    const std::string missing = PathOf("none.json");
    try {
        MoxJSON::LoadFromFileAsText(missing);
        ADD_FAILURE();
    } catch (const MoxJSONException& e) {
        EXPECT_EQ(std::string(e.what()), "MoxJSONItem LoadFromTextFile: File `" + missing + "` not found.");
    }
    // The directory must exist for the next check; otherwise it would only repeat the missing-file
    // case.
    std::filesystem::create_directories(_dir);
    EXPECT_THROW(MoxJSON::LoadFromFileAsText(_dir.string()), MoxJSONException);  // a directory is not a file

    const std::string bad = PathOf("bad.json");
    WriteAll(bad, "{ \"a\": 1 }}");
    try {
        MoxJSON::LoadFromFileAsText(bad);
        ADD_FAILURE();
    } catch (const MoxJSONException& e) {
        // Reason() holds the parser's message alone, while what() adds the file it came from.
        EXPECT_EQ(e.Reason(), "MoxJSON Parse: To many closing brackets.");
        EXPECT_EQ(std::string(e.what()), "MoxJSON Parse: To many closing brackets. (file `" + bad + "`)");
    }
}

TEST_F(MoxJSONFiles, BinaryFiles) {
    const std::string path = PathOf("deep/names.bytes");
    Doc().SaveToFileAsStream(path);
    std::string bytes;
    MoxJSONBinaryWriter writer(bytes);
    Doc().Serialize(writer);
    // The file holds exactly what Serialize gives the writer, with nothing added before or after.
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(MoxJSONHandle(MoxJSON::LoadFromFileAsStream(path)).ToString(), Doc().ToString());

    EXPECT_THROW(MoxJSON::LoadFromFileAsStream(PathOf("none.bytes")), MoxJSONException);
    const std::string cut = PathOf("cut.bytes");
    // Two bytes short, so the reader runs out of data before the document is complete.
    WriteAll(cut, bytes.substr(0, bytes.size() - 2));
    try {
        MoxJSON::LoadFromFileAsStream(cut);
        ADD_FAILURE();
    } catch (const MoxJSONException& e) {
        EXPECT_EQ(e.Reason(), "MoxJSON Deserialize: Unexpected end of data.");
        EXPECT_NE(std::string(e.what()).find(cut), std::string::npos);
    }
}

TEST_F(MoxJSONFiles, UnwritableFilesAreReported) {
    std::filesystem::create_directories(_dir);
    WriteAll(PathOf("plain"), "x");
    // A regular file where a directory must go.
    EXPECT_THROW(Doc().SaveToFileAsText(PathOf("plain/sub/save.json")), MoxJSONException);
    EXPECT_THROW(Doc().SaveToFileAsStream(PathOf("plain/sub/save.bytes")), MoxJSONException);
    // Here the target itself is a directory, so the save has no file to write.
    EXPECT_THROW(Doc().SaveToFileAsText(_dir.string()), MoxJSONException);
}

// A save that cannot be completed (here the disk "fills up": the process may not write files past 64
// bytes) must leave the old file as it was, not truncated or half-written.
TEST_F(MoxJSONFiles, AFailedSaveKeepsTheOldFile) {
    // Fifty texts of 37 characters make 1850 characters before any key is counted, far beyond the
    // 64-byte limit.
    MoxJSONHandle big = MoxJSONObject::Create();
    for (int i = 0; i < 50; ++i)
        big["member" + std::to_string(i)].SetValue("a value long enough to pass the limit");
    struct Way {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*save)(const MoxJSONHandle&, const std::string&);
    };
    const Way ways[] = {
        {"text", [](const MoxJSONHandle& aDoc, const std::string& aPath) { aDoc.SaveToFileAsText(aPath); }},
        {"stream",
         [](const MoxJSONHandle& aDoc, const std::string& aPath) { aDoc.SaveToFileAsStream(aPath); }},
    };
    for (const Way& way : ways) {
        const std::string path = PathOf(std::string("kept.") + way.name);
        // Written before the limit is lowered, so that there is an old file to lose.
        WriteAll(path, "the old contents");
        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // Only the soft limit goes down. The hard limit stays, which lets the process raise the
        // soft one again afterwards.
        small.rlim_cur = 64;
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the save can report, so this must come before the limit
        // takes effect.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        bool threw = false;
        try {
            way.save(big, path);
        } catch (const MoxJSONException& e) {
            threw = true;
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << way.name;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        // Put back only after the old limit is in force again, so no write in between can meet the
        // small limit with the default handler.
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(threw) << way.name;
        EXPECT_EQ(ReadAll(path), "the old contents") << way.name;
    }
}

TEST(MoxBase64, StandardAlphabetWithPadding) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // Inputs of zero to six bytes go through each padding: one left-over byte gives "==", two give
    // "=", none gives no padding. The last case reaches the end of the alphabet: its 24 bits split
    // into 63, 63, 59 and 61, which are '/', '/', '7' and '9'.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xff\xfe\xfd", "//79"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MoxBase64::Encode(c.bytes), c.text);
        // Decoding empty text succeeds with an empty string, which is not the same as
        // std::nullopt, the result for malformed text.
        EXPECT_EQ(MoxBase64::Decode(c.text), std::optional<std::string>(c.bytes));
    }
    // Blanks and line breaks are skipped wherever they stand, so wrapped text decodes.
    EXPECT_EQ(MoxBase64::Decode(" Zm9v\r\nYmFy "), std::optional<std::string>("foobar"));
    // Rejected in turn: a length that is no multiple of four, a foreign character, too much
    // padding, padding at the start, data after padding, and padding that runs on.
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "=Zm9", "Zg=a", "Zm9vY===="}) {
        EXPECT_EQ(MoxBase64::Decode(bad), std::nullopt) << bad;
    }
}

class MoxJSONResources : public ::testing::Test {
protected:
    // The installed reader holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed.
    void TearDown() override { MoxJSON::SetResourceReader(nullptr); }

    void InstallReader() {
        // The map is searched on every call, so resources added after installing are found too.
        // std::nullopt reports a missing resource, which the loaders turn into their "not found"
        // error.
        MoxJSON::SetResourceReader([this](std::string_view aPath) -> std::optional<std::string> {
            auto it = _resources.find(std::string(aPath));
            if (it == _resources.end()) return std::nullopt;
            return it->second;
        });
    }

    std::map<std::string, std::string> _resources;
};

TEST_F(MoxJSONResources, TextAndBinaryResources) {
    MoxJSONHandle names = MoxJSONObject::Create();
    // Adding to "names" makes it a list, which is why the query below reaches the text with index
    // 0, as content.names.0.
    names["content"]["names"].Add(MoxJSONData::Create("Bob"));
    std::string bytes;
    MoxJSONBinaryWriter writer(bytes);
    names.Serialize(writer);
    _resources["Quarrow/NameData/names"] = bytes;
    _resources["Data/config"] = "{ \"speed\": 4 }";
    InstallReader();
    ASSERT_TRUE(MoxJSON::HasResourceReader());

    EXPECT_EQ(MoxJSON::LoadFromResourcesAsText("Data/config")["speed"].AsInt(), 4);
    // LoadFromAsText takes the same resource path and must give the same result as the longer
    // name.
    EXPECT_EQ(MoxJSON::LoadFromAsText("Data/config")["speed"].AsInt(), 4);
    EXPECT_EQ(MoxJSON::LoadFromResourcesAsStream("Quarrow/NameData/names").Query("content.names.0").Value(),
              "Bob");
    EXPECT_EQ(MoxJSON::LoadFromAsStream("Quarrow/NameData/names").ToString(), names.ToString());
}

TEST_F(MoxJSONResources, ClearErrors) {
    // States the starting condition here instead of relying on what ran earlier, since the reader
    // outlives a single test.
    MoxJSON::SetResourceReader(nullptr);
    EXPECT_FALSE(MoxJSON::HasResourceReader());
    try {
        MoxJSON::LoadFromResourcesAsText("Data/config");
        ADD_FAILURE();
    } catch (const MoxJSONException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "MoxJSON LoadFromResources: No resource reader is set, so `Data/config` cannot be loaded "
                  "(install one with MoxJSON::SetResourceReader).");
    }
    _resources["Data/bad"] = "{";
    _resources["Data/badbytes"] = "\x09";
    InstallReader();
    try {
        MoxJSON::LoadFromAsStream("Data/none");
        ADD_FAILURE();
    } catch (const MoxJSONException& e) {
        EXPECT_EQ(std::string(e.what()), "MoxJSON LoadFromResources: Resource `Data/none` not found.");
    }
    try {
        MoxJSON::LoadFromResourcesAsText("Data/bad");
        ADD_FAILURE();
    } catch (const MoxJSONException& e) {
        // A parse error from a resource gets the same kind of suffix as one from a file, but with
        // the word "resource".
        EXPECT_EQ(std::string(e.what()), "MoxJSON Parse: Not enough closing brackets. (resource `Data/bad`)");
    }
    EXPECT_THROW(MoxJSON::LoadFromResourcesAsStream("Data/badbytes"), MoxJSONException);
}

}  // namespace
}  // namespace moxwork::json
