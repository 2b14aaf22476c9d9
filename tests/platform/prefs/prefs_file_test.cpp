/*
 * Checks the text form of a preferences store: a header line with format version, body size and
 * CRC-32, then a JSON body with the entries. Encoded samples are decoded again, then cut short or
 * altered byte by byte, and hand-written texts are decoded to reach single checks. Decode answers
 * with a status, the values and a description of the problem. For damaged input the tests hold it
 * to leaving the values empty and naming the problem.
 */
#include "platform/prefs/prefs_file.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/system/crc32.h"

namespace platform {
namespace {

// A file around aBody with a correct header, so that tests can reach the checks behind the checksum.
std::string WithHeader(const std::string& aBody, int aVersion = 1) {
    // Eight hex digits and the terminator fit easily. The zero padding matters: a checksum of 1a2b
    // must be written 00001a2b, since a shorter field counts as a damaged header.
    char crc[16];
    std::snprintf(crc, sizeof(crc), "%08x", Crc32(aBody));
    // Size and checksum cover the body alone, without the header or its newline: a body of {}
    // gives "size 2".
    return "quarrow-prefs " + std::to_string(aVersion) + " size " + std::to_string(aBody.size()) + " crc32 " +
           crc + "\n" + aBody;
}

// One value of each type, plus a string and a key that are not valid UTF-8 and so cannot stand in
// JSON as plain text.
PrefsMap Sample() {
    PrefsMap values;
    values["coins"] = 120;
    values["enableSounds"] = 1;
    values["volume"] = 0.75f;
    values["quick_save"] = std::string(R"({"header":{"version":1,"prisoners_count":2}})");
    // The length is given because of the zero byte in the middle; without it the string would end
    // after its first byte.
    values["bytes"] = std::string("\xff\x00\x7f", 3);
    values[std::string("\xfe key", 5)] = -3;
    return values;
}

TEST(PrefsFileTest, EncodeThenDecodeGivesTheSameValues) {
    PrefsMap out;
    std::string problem;
    ASSERT_EQ(PrefsFile::Decode(PrefsFile::Encode(Sample()), out, problem), PrefsFile::Status::Ok) << problem;
    // Compares types as well as values, so an int that came back as a float would fail.
    EXPECT_EQ(out, Sample());

    // Here out still holds the sample from above: decoding an empty store must clear it, not add
    // to it.
    ASSERT_EQ(PrefsFile::Decode(PrefsFile::Encode({}), out, problem), PrefsFile::Status::Ok) << problem;
    EXPECT_TRUE(out.empty());
}

TEST(PrefsFileTest, LayoutIsOneEntryPerLineSortedByKey) {
    PrefsMap values;
    // Put in before "a" on purpose, though the expected text lists "a" first.
    values["b"] = 2.5f;
    values["a"] = 1;
    values["c"] = std::string("x\"y");
    // The byte ff is not valid UTF-8, so the whole string is written as hex under another member
    // name.
    values["d"] = std::string("\x01\xff", 2);
    const std::string body =
        "{\n"
        "  \"entries\": [\n"
        "    {\"key\": \"a\", \"int\": 1},\n"
        "    {\"key\": \"b\", \"float\": 2.5},\n"
        "    {\"key\": \"c\", \"string\": \"x\\\"y\"},\n"
        "    {\"key\": \"d\", \"string_hex\": \"01ff\"}\n"
        "  ]\n"
        "}\n";
    // An exact comparison, so it also fixes the indentation, the final newline and the header's
    // wording.
    EXPECT_EQ(PrefsFile::Encode(values), WithHeader(body));
}

TEST(PrefsFileTest, EveryTruncationIsDetected) {
    const std::string text = PrefsFile::Encode(Sample());
    // Runs from the empty text to the text without its last byte, which is just the closing
    // newline: the recorded size gives even that away.
    for (size_t length = 0; length < text.size(); ++length) {
        PrefsMap out;
        std::string problem;
        // Must be Corrupt, not Newer: a cut file of the present format may not pass for one of a
        // later format.
        ASSERT_EQ(PrefsFile::Decode(text.substr(0, length), out, problem), PrefsFile::Status::Corrupt)
            << "cut at " << length;
        EXPECT_FALSE(problem.empty());
        EXPECT_TRUE(out.empty());
    }
}

TEST(PrefsFileTest, EveryChangedByteIsDetected) {
    const std::string text = PrefsFile::Encode(Sample());
    for (size_t i = 0; i < text.size(); ++i) {
        // The lowest bit, the bit that changes a letter's case, and the top bit. The middle one
        // turns a checksum digit a into A, which still reads as hex but must be refused.
        for (unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string damaged = text;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            PrefsMap out;
            std::string problem;
            // A changed version digit may read as a newer format; either way nothing is loaded.
            EXPECT_NE(PrefsFile::Decode(damaged, out, problem), PrefsFile::Status::Ok) << "byte " << i;
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(PrefsFileTest, DamagedFilesAreDescribed) {
    struct Case {
        const char* name;
        std::string text;
        // A part of the expected message, enough to tell which check refused the text.
        const char* words;
    };
    const std::string good = PrefsFile::Encode(Sample());
    std::string badCrc = good;
    // The 6 skips "crc32 " to the first checksum digit. Swapping it for another valid digit keeps
    // the header well formed, so the checksum comparison itself has to catch it.
    badCrc[badCrc.find("crc32 ") + 6] = badCrc[badCrc.find("crc32 ") + 6] == '0' ? '1' : '0';
    // Texts written out in full fail in the header or on the size; those made by WithHeader pass
    // both and fail in the JSON. Limits are tried one step outside: 2147483648 is one above the
    // largest int. Entries are counted from 0, so the second of two equal keys is "entry 1".
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a preferences file"},
        {"plain JSON", R"({"coins": 3})", "not a preferences file"},
        {"header cut", "quarrow-prefs 1 si", "ends inside its header"},
        {"no version", "quarrow-prefs x size 1 crc32 00000000\n{", "no format version"},
        {"version 0", "quarrow-prefs 0 size 1 crc32 00000000\n{", "no format version"},
        {"header fields", "quarrow-prefs 1 length 1 crc32 00000000\n{", "damaged header"},
        {"short crc", "quarrow-prefs 1 size 1 crc32 0000\n{", "damaged header"},
        {"upper-case crc", "quarrow-prefs 1 size 2 crc32 ABCDEF01\n{}", "damaged header"},
        {"torn body", good.substr(0, good.size() - 10), "is torn"},
        {"appended", good + "more", "bytes more"},
        {"checksum", badCrc, "checksum"},
        {"JSON", WithHeader("{\"entries\": [}"), "damaged JSON"},
        {"no entries", WithHeader("{}"), "\"entries\""},
        {"entries not a list", WithHeader(R"({"entries": {}})"), "\"entries\""},
        {"extra member", WithHeader(R"({"entries": [], "x": 1})"), "\"entries\""},
        {"entry not object", WithHeader(R"({"entries": [3]})"), "not an object"},
        {"no key", WithHeader(R"({"entries": [{"int": 3}]})"), "no key"},
        {"no value", WithHeader(R"({"entries": [{"key": "a"}]})"), "no value"},
        {"two values", WithHeader(R"({"entries": [{"key": "a", "int": 1, "float": 2}]})"), "two values"},
        {"two keys", WithHeader(R"({"entries": [{"key": "a", "key_hex": "61", "int": 1}]})"), "two keys"},
        {"key not string", WithHeader(R"({"entries": [{"key": 1, "int": 1}]})"), "key is not a string"},
        {"bad key hex", WithHeader(R"({"entries": [{"key_hex": "6", "int": 1}]})"), "not hex"},
        {"unknown member", WithHeader(R"({"entries": [{"key": "a", "long": 1}]})"), "unknown member"},
        {"int too big", WithHeader(R"({"entries": [{"key": "a", "int": 2147483648}]})"), "out of range"},
        {"int too small", WithHeader(R"({"entries": [{"key": "a", "int": -2147483649}]})"), "out of range"},
        {"int fraction", WithHeader(R"({"entries": [{"key": "a", "int": 1.5}]})"), "not a whole number"},
        {"float too big", WithHeader(R"({"entries": [{"key": "a", "float": 1e39}]})"), "out of range"},
        {"float word", WithHeader(R"({"entries": [{"key": "a", "float": "many"}]})"), "not a number"},
        {"string number", WithHeader(R"({"entries": [{"key": "a", "string": 5}]})"), "not a string"},
        {"bad hex digit", WithHeader(R"({"entries": [{"key": "a", "string_hex": "zz"}]})"), "not hex"},
        {"duplicate key", WithHeader(R"({"entries": [{"key": "a", "int": 1}, {"key": "a", "int": 2}]})"),
         "entry 1: its key is also used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsMap out;
        std::string problem;
        EXPECT_EQ(PrefsFile::Decode(c.text, out, problem), PrefsFile::Status::Corrupt);
        // The status is the same for all cases, so the wording is what shows that the intended
        // check fired and not an earlier one.
        EXPECT_NE(problem.find(c.words), std::string::npos) << problem;
        EXPECT_TRUE(out.empty());
    }
}

TEST(PrefsFileTest, NewerFormatIsToldApartFromDamage) {
    // The text below has neither size nor checksum, so the version has to be judged before the
    // other header fields are looked at.
    PrefsMap out;
    std::string problem;
    // A later format may change everything after its version number.
    EXPECT_EQ(PrefsFile::Decode("quarrow-prefs 2 something else entirely", out, problem),
              PrefsFile::Status::Newer);
    EXPECT_NE(problem.find("newer version"), std::string::npos) << problem;
    EXPECT_NE(problem.find("format 2"), std::string::npos) << problem;
}

TEST(PrefsFileTest, HandWrittenValuesThatJsonAllowsAreAccepted) {
    PrefsMap out;
    std::string problem;
    // Members in either order, a float without a fraction, infinity as a word, hex digits in both
    // cases, and the largest float in decimal.
    const std::string body =
        R"({"entries": [{"int": -5, "key": "a"}, {"key": "b", "float": 3}, {"key": "c", "float": "-inf"},)"
        R"( {"key_hex": "00", "string_hex": "ABcd"}, {"key": "largest", "float": 3.4028235e+38}]})";
    ASSERT_EQ(PrefsFile::Decode(WithHeader(body), out, problem), PrefsFile::Status::Ok) << problem;
    EXPECT_EQ(std::get<int>(out.at("a")), -5);
    // Written as 3 but stored as a float, because the member's name sets the type; std::get would
    // throw on an int.
    EXPECT_EQ(std::get<float>(out.at("b")), 3.0f);
    EXPECT_EQ(std::get<float>(out.at("c")), -std::numeric_limits<float>::infinity());
    // The key_hex "00" stands for a key of one zero byte, so the lookup needs a string built with
    // an explicit length.
    EXPECT_EQ(std::get<std::string>(out.at(std::string(1, '\0'))), "\xab\xcd");
    // The shortened decimal must round to the largest float and not be refused as out of range, as
    // 1e39 is.
    EXPECT_EQ(std::get<float>(out.at("largest")), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace platform
