// The tagged binary form: tags, layout, round trips and hostile data.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "framework/json/mox_json.h"
#include "framework/json/mox_json_binary_reader.h"
#include "framework/json/mox_json_binary_writer.h"

namespace moxwork::json {
namespace {

// Turns JSON trees into the tagged binary form and back, and compares both the exact bytes and the
// text of the result. Bytes and Read wrap the writer and the reader, and Hex makes the bytes
// readable in expectations. An item starts with a one-byte tag, followed by a fixed-size value, a
// length-prefixed string or a count and the children. Since sizes come from the data itself, the
// later tests feed the reader truncated, oversized and very deep input and expect a
// MoxJSONException or a complete result.
std::string Bytes(const MoxJSONHandle& aItem) {
    std::string out;
    MoxJSONBinaryWriter writer(out);
    aItem.Serialize(writer);
    return out;
}

// Callers pass temporary strings and go on using the result, so the tree must own its texts and
// not point into aBytes.
MoxJSONHandle Read(std::string_view aBytes) {
    MoxJSONBinaryReader reader(aBytes);
    return MoxJSONItem::Deserialize(reader);
}

std::string Hex(std::string_view aBytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a byte such as 0xff held in a signed char would shift to a
    // negative index into `digits`.
    for (unsigned char c : aBytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(MoxJSONBinary, DataTags) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    // A number or bool tag is used where the value prints back as exactly the same text. `1.50`
    // and `007` would come back as `1.5` and `7`, and `true` as `True`, so they stay strings.
    // `0.1` survives as a four-byte float, but 0.30000000000000004 needs the eight-byte double,
    // and `-0` is a float because an int would lose the sign.
    const Case cases[] = {
        {"12", "04 0c 00 00 00"},
        {"-2", "04 fe ff ff ff"},
        {"1.25", "07 00 00 a0 3f"},
        {"0.1", "07 cd cc cc 3d"},
        {"-0", "07 00 00 00 80"},
        {"0.30000000000000004", "05 34 33 33 33 33 33 d3 3f"},
        {"True", "06 01"},
        {"False", "06 00"},
        {"true", "03 04 74 72 75 65"},
        {"1.50", "03 04 31 2e 35 30"},
        {"007", "03 03 30 30 37"},
        {"", "03 00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(Bytes(MoxJSONData::Create(c.text))), c.bytes) << c.text;
        EXPECT_EQ(Read(Bytes(MoxJSONData::Create(c.text))).Value(), c.text) << c.text;
    }
}

TEST(MoxJSONBinary, ContainerLayout) {
    MoxJSONHandle o = MoxJSONObject::Create();
    o["a"].SetAsInt(1);
    MoxJSONHandle list = MoxJSONArray::Create();
    list.Add(MoxJSONData::Create("x"));
    o["b"] = list;
    // Counts take four bytes, lowest byte first. A key has a length and its characters but no tag
    // (`01 61`), while a string value starts with tag 03.
    EXPECT_EQ(Hex(Bytes(o)),
              "02 02 00 00 00 "        // object, two members
              "01 61 04 01 00 00 00 "  // "a": int 1
              "01 62 01 01 00 00 00 "  // "b": array of one
              "03 01 78");             // "x"
    EXPECT_EQ(Hex(Bytes(MoxJSONArray::Create())), "01 00 00 00 00");
}

TEST(MoxJSONBinary, LongStringsUseAVariableLengthPrefix) {
    const std::string text(300, 'z');
    const std::string bytes = Bytes(MoxJSONData::Create(text));
    // The length is written seven bits at a time, lowest first, with the high bit set while more
    // follow. 300 is 2 * 128 + 44, so the first byte is 44 + 128 = 0xac and the second is 2.
    EXPECT_EQ(Hex(bytes.substr(0, 3)), "03 ac 02");
    EXPECT_EQ(bytes.size(), 3u + 300u);
    EXPECT_EQ(Read(bytes).Value(), text);
}

TEST(MoxJSONBinary, RoundTripKeepsEveryText) {
    MoxJSONHandle root = MoxJSONObject::Create();
    root["header"]["version"].SetAsInt(1);
    root["f"].SetAsFloat(3.14159f);
    root["d"].SetAsDouble(3.141592653589793);
    root["nan"].SetAsFloat(NAN);
    root["inf"].SetAsDouble(-INFINITY);
    root["b"].SetAsBool(false);
    root["v"].SetAsVector3({1, 2, 3});
    root["utf8"].SetValue("\xC3\xA9t\xC3\xA9 \"q\"");
    // The explicit length keeps the zero byte inside the text; built from the bare literal, the
    // string would end after `a`.
    root["nul"].SetValue(std::string("a\0b", 3));
    root["list"].Add(MoxJSONData::Create(1));
    root["list"].Add(MoxJSONObject::Create());
    root["list"].Add(MoxJSONArray::Create());
    const MoxJSONHandle back = Read(Bytes(root));
    EXPECT_EQ(back.ToString(), root.ToString());
    // Writing the tree that was read must choose the same tags again, so repeated saves do not
    // change the data.
    EXPECT_EQ(Bytes(back), Bytes(root));
    // NaN never equals itself, so it needs its own check besides the text comparison.
    EXPECT_TRUE(std::isnan(back["nan"].AsFloat()));
}

TEST(MoxJSONBinary, StreamsAndBase64) {
    MoxJSONHandle root = MoxJSONObject::Create();
    root["names"].Add(MoxJSONData::Create("Bob"));
    root["names"].Add(MoxJSONData::Create("Ann"));
    std::stringstream stream;
    root.SaveToStream(stream);
    stream << "trailing bytes are left alone";
    // The stream carries no total size. The loader has to find the end of the document from its
    // counts and lengths, and must not fail on what follows.
    EXPECT_EQ(MoxJSONHandle(MoxJSONItem::LoadFromStream(stream)).ToString(), root.ToString());

    const std::string base64 = root.SaveToBase64();
    // The object header takes 5 bytes, the key 6, the array header 5 and the two names 5 each.
    // These 26 bytes make 36 Base64 characters with one pad sign.
    EXPECT_EQ(base64, "AgEAAAAFbmFtZXMBAgAAAAMDQm9iAwNBbm4=");
    EXPECT_EQ(MoxJSONHandle(MoxJSONItem::LoadFromBase64(base64)).ToString(), root.ToString());
    EXPECT_EQ(MoxJSONHandle(MoxJSONItem::LoadFromBase64("AgEAAAAFbmFtZXMBAgAAAAMDQm9i\nAwNBbm4=")).ToString(),
              root.ToString());
}

TEST(MoxJSONBinary, EmptyObjectKeysComeBackAsUuids) {
    MoxJSONHandle o = MoxJSONObject::Create();
    o[""] = MoxJSONData::Create(1);
    const MoxJSONHandle back = Read(Bytes(o));
    ASSERT_EQ(back.NumChildren(), 1);
    // 36 characters is the length of a UUID in text form. An empty key therefore does not survive
    // a round trip, although its value does.
    EXPECT_EQ(back[0].Key().size(), 36u);
}

TEST(MoxJSONBinary, BadDataFailsWithAClearMessage) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The `s` suffix keeps zero bytes, which would end a plain C string. Some literals are split
    // because a hex escape swallows following hex digits, and `abc` are such digits. The length
    // bytes ff ff ff ff 07 give 2147483647, and with 0f as the last byte the sign bit is set and
    // the length is negative.
    const Case cases[] = {
        {"no data", "", "MoxJSON Deserialize: Unexpected end of data."},
        {"unknown tag 0", "\x00"s, "MoxJSON Deserialize: Unknown tag 0"},
        {"unknown tag 9", "\x09"s, "MoxJSON Deserialize: Unknown tag 9"},
        {"unknown tag 255", "\xff"s, "MoxJSON Deserialize: Unknown tag 255"},
        {"truncated int", "\x04\x01\x02"s, "MoxJSON Deserialize: Unexpected end of data."},
        {"truncated double", "\x05\x01\x02\x03\x04\x05"s, "MoxJSON Deserialize: Unexpected end of data."},
        {"missing bool", "\x06"s, "MoxJSON Deserialize: Unexpected end of data."},
        {"string longer than the data",
         "\x03\x05"
         "abc"s,
         "MoxJSON Deserialize: Unexpected end of data."},
        {"huge string length",
         "\x03\xff\xff\xff\xff\x07"
         "abc"s,
         "MoxJSON Deserialize: Unexpected end of data."},
        {"negative string length", "\x03\xff\xff\xff\xff\x0f"s, "MoxJSON Deserialize: Bad string length."},
        {"six-byte string length", "\x03\x80\x80\x80\x80\x80\x00"s,
         "MoxJSON Deserialize: Bad string length."},
        {"missing length", "\x03"s, "MoxJSON Deserialize: Unexpected end of data."},
        {"array count beyond the data", "\x01\xff\xff\xff\x7f\x06\x01"s,
         "MoxJSON Deserialize: Unexpected end of data."},
        {"object count beyond the data", "\x02\x00\x00\x00\x10"s,
         "MoxJSON Deserialize: Unexpected end of data."},
        {"negative count", "\x01\xff\xff\xff\xff"s, "MoxJSON Deserialize: Invalid count -1."},
        {"object key cut short", "\x02\x01\x00\x00\x00\x04k"s,
         "MoxJSON Deserialize: Unexpected end of data."},
        {"bad tag inside", "\x01\x01\x00\x00\x00\x08"s, "MoxJSON Deserialize: Unknown tag 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.bytes);
            // Reached only when Read accepted the bad bytes.
            ADD_FAILURE() << "no error";
        } catch (const MoxJSONException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        std::istringstream stream(c.bytes);
        // The same bytes must fail through a stream too, where the loader cannot know in advance
        // how much data is left.
        EXPECT_THROW(MoxJSONItem::LoadFromStream(stream), MoxJSONException);
    }
    EXPECT_THROW(MoxJSONItem::LoadFromBase64("not base64!"), MoxJSONException);
    // A complete group of four followed by a stray pad sign.
    EXPECT_THROW(MoxJSONItem::LoadFromBase64("QUJD="), MoxJSONException);
}

// The nine bytes are one tag, five length bytes and three letters, and the length reads as
// 2147483646.
TEST(MoxJSONBinary, AStreamIsNeverTrustedForMoreThanItHolds) {
    // A declared length of two gigabytes over a few bytes fails without allocating the declared size.
    std::istringstream stream(
        std::string("\x03\xfe\xff\xff\xff\x07"
                    "abc",
                    9));
    EXPECT_THROW(MoxJSONItem::LoadFromStream(stream), MoxJSONException);
}

TEST(MoxJSONBinary, DeepNestingReadsAndWritesWithoutRecursion) {
    std::string bytes;
    // Each level is an array of one element in five bytes, so with the final int the document has
    // 1000005 bytes. A reader or writer that called itself once per level would risk running out
    // of stack.
    const int depth = 200000;
    for (int i = 0; i < depth; ++i)
        bytes += std::string("\x01\x01\x00\x00\x00", 5);
    bytes += std::string("\x04\x07\x00\x00\x00", 5);
    const MoxJSONHandle doc = Read(bytes);
    EXPECT_EQ(Bytes(doc), bytes);
}

TEST(MoxJSONBinary, AFailingStreamIsReported) {
    std::ostringstream stream;
    // A standard stream only records its failure and does not throw by default, so SaveToStream
    // has to check the state itself.
    stream.setstate(std::ios::badbit);
    MoxJSONHandle o = MoxJSONObject::Create();
    EXPECT_THROW(o.SaveToStream(stream), MoxJSONException);
}

}  // namespace
}  // namespace moxwork::json
