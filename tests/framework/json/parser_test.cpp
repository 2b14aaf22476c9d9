// The lenient text parser: its rules, their documented consequences and its errors.
#include <gtest/gtest.h>

#include "framework/json/mox_json.h"
#include "tests/framework/json/uuid_check.h"

namespace moxwork::json {
namespace {

// The compact print of what the text parses to, or "null".
std::string Reparsed(std::string_view aText) {
    // Text without any container gives an empty handle, which tests as false and has to be caught
    // before printing.
    MoxJSONHandle h = MoxJSON::Parse(aText);
    return h ? h.ToString() : "null";
}

TEST(MoxJSONParse, Rules) {
    struct Case {
        const char* name;
        const char* text;
        const char* printed;
    };
    // The expected text is the compact print, not the source. Bare true and false come back as the
    // quoted texts "True" and "False", null as empty text, and an empty container shows two blanks
    // between its brackets. In 1\23 the backslash takes the 2 with it, leaving 13.
    const Case cases[] = {
        {"empty text", "", "null"},
        {"only a bare number", "12345", "null"},
        {"only blanks and words", "  hello world  ", "null"},
        {"empty object", "{}", "{  }"},
        {"empty array", "[]", "[  ]"},
        {"bare int and quoted text", "{\"a\": -5, \"b\": \"x y\"}", "{ \"a\": -5, \"b\": \"x y\" }"},
        {"an empty quoted value is a value", "{\"a\": \"\", \"b\": 1}", "{ \"a\": \"\", \"b\": 1 }"},
        {"an empty quoted element keeps its place", "[\"\", \"x\", \"\"]", "[ \"\", \"x\", \"\" ]"},
        {"bare true, false and null are values", "{\"t\": true, \"f\": false, \"n\": null, \"k\": 1}",
         "{ \"t\": \"True\", \"f\": \"False\", \"n\": \"\", \"k\": 1 }"},
        {"bare literals keep the places in an array", "[true, null, 3]", "[ \"True\", \"\", 3 ]"},
        {"other bare words are dropped", "[truer, nul, 3, falsey]", "[ 3 ]"},
        {"duplicate keys keep the last value", "{\"a\": 1, \"a\": \"two\"}", "{ \"a\": \"two\" }"},
        {"blanks inside a key's quotes are kept", "{\" a \": 1, \"b\": 2}", "{ \" a \": 1, \"b\": 2 }"},
        {"also for the last member", "{\"a\": 1, \" b \": 2}", "{ \"a\": 1, \" b \": 2 }"},
        {"and for a container's key", "{\" c \": {}}", "{ \" c \": {  } }"},
        {"arrays ignore names", "[\"k\": 1, 2]", "[ 1, 2 ]"},
        {"nested containers", "{\"a\": [1, [2, {\"b\": \"c\"}], []], \"d\": {}}",
         "{ \"a\": [ 1, [ 2, { \"b\": \"c\" } ], [  ] ], \"d\": {  } }"},
        {"line breaks are dropped, also inside quotes", "{\"a\r\nb\": \"x\ny\"}", "{ \"ab\": \"xy\" }"},
        {"blanks outside quotes are dropped", "{ \"a\" : 1 2 3 }", "{ \"a\": 123 }"},
        {"letters outside quotes are dropped", "{\"a\": 1abc2}", "{ \"a\": 12 }"},
        {"structure inside quotes is text", "{\"a\": \"{[:,]}\"}", "{ \"a\": \"{[:,]}\" }"},
        {"the quote character is not kept", "{\"a\": \"x\"\"y\"}", "{ \"a\": \"xy\" }"},
        {"brackets need not match in kind", "{\"a\": [1}]", "{ \"a\": [ 1 ] }"},
        {"a backslash outside quotes skips the next character", "{\"a\": 1\\23}", "{ \"a\": 13 }"},
        {"a trailing backslash outside quotes", "{\"a\": 1}\\", "{ \"a\": 1 }"},
        {"mixed quoted and bare text joins", "{\"a\": \"x\"12}", "{ \"a\": \"x12\" }"},
        {"quoted digits stay text", "{\"a\": \"007\"}", "{ \"a\": \"007\" }"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reparsed(c.text), c.printed) << c.name;
}

TEST(MoxJSONParse, BareNumbersKeepTheirDecimalPointAndExponent) {
    struct Case {
        const char* text;
        const char* value;
    };
    // Value() gives the number's text as written, so 1e5 stays "1e5" and is not worked out to
    // 100000. The point survives only within a bare number that has already begun: in x.5 the
    // letter is dropped first, so the point has no digit before it and goes as well.
    const Case cases[] = {
        {"{\"a\": 1.5}", "1.5"},    {"{\"a\": -0.25}", "-0.25"},
        {"{\"a\": 1e5}", "1e5"},    {"{\"a\": 2.5E+3}", "2.5E+3"},
        {"{\"a\": 12}", "12"},      {"{\"a\": .5}", "5"},  // '.' cannot start one
        {"{\"a\": \"1\".5}", "15"},  // a quoted part makes the value text, so the point is dropped as before
        {"{\"a\": x.5}", "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoxJSON::Parse(c.text)["a"].Value(), c.value) << c.text;
    MoxJSONHandle doc = MoxJSON::Parse("[1.5, -2e-3, 7]");
    // The kept text also has to convert: -2e-3 reads as -0.002, and an element without a point
    // still reads as an int.
    EXPECT_FLOAT_EQ(doc[0].AsFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(doc[1].AsDouble(), -0.002);
    EXPECT_EQ(doc[2].AsInt(), 7);
    EXPECT_EQ(doc.NumChildren(), 3);
}

TEST(MoxJSONParse, EdgeCasesOfTheDocument) {
    MoxJSONHandle doc = MoxJSON::Parse("{\"a\": -5, \"b\": \"x y\"}");
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["a"].AsInt(), -5);
    EXPECT_EQ(doc["b"].Value(), "x y");
    EXPECT_EQ(doc.ToString(), "{ \"a\": -5, \"b\": \"x y\" }");

    // One key stands first and one last, as both places must keep the blanks inside the quotes.
    MoxJSONHandle keys = MoxJSON::Parse("{\" k \": 1, \" j \": 2}");
    EXPECT_TRUE(keys.ContainsKey(" k "));
    EXPECT_TRUE(keys.ContainsKey(" j "));
}

// One rule for keys, wherever the member stands, so that reading a print gives the same document: the
// trees below used to print differently after each reading.
TEST(MoxJSONParse, ReadingAPrintGivesTheSameDocument) {
    // Keys that differ only by a blank, such as "a" and "a ", must stay separate members, and a
    // key may be a lone blank or a tab.
    const char* const texts[] = {
        "[{\"a\":4,\" \":4,\"a \":4,}]",
        "{\" a \": 1, \" \": 2,}",
        "{\"x\": [\"\", {\"\t\": \"\"}, true], \"a \": {\" \": null}}",
    };
    for (const char* text : texts) {
        const MoxJSONHandle doc = MoxJSON::Parse(text);
        // The first print is the reference, not the source text, because printing changes the
        // form: a bare true is printed as "True".
        const std::string printed = doc.ToString();
        EXPECT_EQ(MoxJSON::Parse(printed).ToString(), printed) << text;
        // The indented form must lead to the same tree, so its extra line breaks and blanks may
        // not leak into keys or values.
        EXPECT_EQ(MoxJSON::Parse(doc.Export()).ToString(), printed) << text;
    }
    // Goes through a print and a second reading before asking for the keys, so a blank trimmed in
    // either step would show.
    const MoxJSONHandle again = MoxJSON::Parse(MoxJSON::Parse("{\" a \": 1, \" \": 2,}").ToString());
    EXPECT_TRUE(again.ContainsKey(" a "));
    EXPECT_TRUE(again.ContainsKey(" "));
}

TEST(MoxJSONParse, MembersWithoutANameGetUuidKeys) {
    MoxJSONHandle doc = MoxJSON::Parse("{ 1, \"x\", {} }");
    // Fatal, because the checks below index all three children.
    ASSERT_EQ(doc.NumChildren(), 3);
    for (const MoxJSONHandle& child : doc.Children())
        EXPECT_TRUE(test::IsUuid(child.Key())) << child.Key();
    // Unnamed members keep the order of the text, which is what makes access by index work here.
    EXPECT_EQ(doc[0].AsInt(), 1);
    EXPECT_EQ(doc[1].Value(), "x");
    EXPECT_TRUE(doc[2].IsObject());
}

TEST(MoxJSONParse, ASecondTopLevelContainerJoinsTheFirstUnderAUuidKey) {
    MoxJSONHandle doc = MoxJSON::Parse("{\"a\": 1} {\"b\": 2} [3]");
    ASSERT_TRUE(doc.IsObject());
    // One member of the first object plus the two later containers. The object {"b": 2} stays
    // whole under its new key; its members are not merged into the root.
    ASSERT_EQ(doc.NumChildren(), 3);
    EXPECT_EQ(doc["a"].AsInt(), 1);
    EXPECT_TRUE(test::IsUuid(doc[1].Key()));
    EXPECT_EQ(doc[1]["b"].AsInt(), 2);
    EXPECT_TRUE(test::IsUuid(doc[2].Key()));
    EXPECT_EQ(doc[2][0].AsInt(), 3);
    // Under an array root the later containers are appended.
    EXPECT_EQ(Reparsed("[1] {\"b\": 2}"), "[ 1, { \"b\": 2 } ]");
}

TEST(MoxJSONParse, Escapes) {
    struct Case {
        const char* text;
        // A std::string and not a char pointer, because one expected value contains a zero byte,
        // where a C string would end.
        std::string value;
    };
    // Most inputs are raw literals, so the parser itself sees the backslashes. The pair d83d de00
    // is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8. A surrogate without its
    // partner becomes U+FFFD, and the text after it is still read. The "A" has a literal of its
    // own because C++ would otherwise take it as another hex digit of \xBD.
    const Case cases[] = {
        {R"({"a": "\u0041"})", "A"},
        {R"({"a": "\/"})", "/"},
        {R"({"a": "\"\\"})", "\"\\"},
        {R"({"a": "\t\r\n\b\f"})", "\t\r\n\b\f"},
        {R"({"a": "\q\'"})", "q'"},
        {R"({"a": "\u00e9\u20AC"})", "\xC3\xA9\xE2\x82\xAC"},
        {R"({"a": "\ud83d\ude00"})", "\xF0\x9F\x98\x80"},  // a surrogate pair
        {R"({"a": "\ud83dx"})", "\xEF\xBF\xBDx"},          // a lone high surrogate
        {R"({"a": "\ude00"})", "\xEF\xBF\xBD"},            // a lone low surrogate
        {R"({"a": "\ud83d\u0041"})",
         "\xEF\xBF\xBD"
         "A"},  // high followed by a non-surrogate
        {R"({"a": "\u0000x"})", std::string("\0x", 2)},
        {"{\"a\": \"\\\nx\"}", "\nx"},          // the backslash takes the raw line feed as itself
        {"{\"a\": \"\xC3\xA9\"}", "\xC3\xA9"},  // raw UTF-8 passes through
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoxJSON::Parse(c.text)["a"].Value(), c.value) << c.text;
}

TEST(MoxJSONParse, Errors) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are compared word for word, spelling included. An open quotation mark is reported
    // ahead of missing brackets: {"a lacks both and names the quotes. An escape cut off by the end
    // of the text counts as an invalid unicode escape once the u has been read, and a sign such as
    // + is no hex digit.
    const Case cases[] = {
        {"}", "MoxJSON Parse: To many closing brackets."},
        {"{\"a\": 1}}", "MoxJSON Parse: To many closing brackets."},
        {"[]]", "MoxJSON Parse: To many closing brackets."},
        {"{\"a", "MoxJSON Parse: Quotation marks seems to be missed up."},
        {"{\"a\": \"b}", "MoxJSON Parse: Quotation marks seems to be missed up."},
        {"\"", "MoxJSON Parse: Quotation marks seems to be missed up."},
        {"{\"a\": \"x\\", "MoxJSON Parse: Quotation marks seems to be missed up."},  // escape at the very end
        {"{", "MoxJSON Parse: Not enough closing brackets."},
        {"{\"a\": {\"b\": 1}", "MoxJSON Parse: Not enough closing brackets."},
        {"{\"a\": \"\\u12\"}", "MoxJSON Parse: Invalid unicode escape."},
        {"{\"a\": \"\\uZZZZ\"}", "MoxJSON Parse: Invalid unicode escape."},
        {"{\"a\": \"\\u", "MoxJSON Parse: Invalid unicode escape."},
        {"{\"a\": \"\\u004", "MoxJSON Parse: Invalid unicode escape."},
        {"{\"a\": \"\\u+041\"}", "MoxJSON Parse: Invalid unicode escape."},
    };
    for (const Case& c : cases) {
        try {
            MoxJSON::Parse(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const MoxJSONException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
            // Text parsed directly has no file or resource to name, so what() and Reason() are the
            // same here.
            EXPECT_EQ(e.Reason(), c.message);
        }
    }
    // The exception is a std::runtime_error for callers that catch broadly.
    EXPECT_THROW(MoxJSON::Parse("]"), std::runtime_error);
}

TEST(MoxJSONParse, DeepNestingParsesAndPrintsWithoutRecursion) {
    // Deep enough that a parser or printer calling itself once per level would risk running out of
    // stack.
    const int depth = 100000;
    std::string text(depth, '[');
    text += "1";
    text += std::string(depth, ']');
    MoxJSONHandle doc = MoxJSON::Parse(text);
    ASSERT_TRUE(doc.IsArray());
    const std::string printed = doc.ToString();
    // Each level prints "[ " and " ]", four characters, and the 1 adds one more: 100000 * 4 + 1 =
    // 400001.
    EXPECT_EQ(printed.size(), static_cast<size_t>(depth) * 4 + 1);
    EXPECT_EQ(MoxJSON::Parse(printed).ToString(), printed);
}

}  // namespace
}  // namespace moxwork::json
