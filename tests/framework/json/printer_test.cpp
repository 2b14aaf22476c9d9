// The compact and the indented printers, byte for byte.
#include <gtest/gtest.h>

#include "framework/json/mox_json.h"

namespace moxwork::json {
namespace {

// Compares the compact print (ToString) and the indented print (Export) with exact text, and
// checks that parsing either one gives the document back. Sample builds a tree of numbers, texts
// and nested and empty containers, and the tests that use it each build their own. Members print
// in the order they were set, so adding or moving one in Sample means changing the expected text
// of both forms.
MoxJSONHandle Sample() {
    MoxJSONHandle root = MoxJSONObject::Create();
    root["int"].SetAsInt(42);
    root["neg"].SetAsInt(-7);
    // The quotes, line feed and backslash are printed as escapes; the slash is printed as it is.
    root["text"].SetValue("say \"hi\"\n\\ /");
    // Prints as the quoted text "1.5", since only whole numbers are printed bare.
    root["float"].SetAsFloat(1.5f);
    // Stays quoted, as a bare 007 would suggest the number 7 and lose its zeros.
    root["lead"].SetValue("007");
    root["bool"].SetAsBool(true);
    root["empty"].SetValue("");
    MoxJSONHandle list = MoxJSONArray::Create();
    list.Add(MoxJSONData::Create(1));
    list.Add(MoxJSONData::Create("two"));
    MoxJSONHandle inner = MoxJSONObject::Create();
    inner["k"].SetAsInt(0);
    list.Add(inner);
    list.Add(MoxJSONArray::Create());
    list.Add(MoxJSONObject::Create());
    root["list"] = list;
    // The tab shows that keys are escaped just like values.
    root["ta\tb"].SetAsInt(3);
    return root;
}

TEST(MoxJSONPrint, Compact) {
    EXPECT_EQ(Sample().ToString(),
              "{ \"int\": 42, \"neg\": -7, \"text\": \"say \\\"hi\\\"\\n\\\\ /\", \"float\": \"1.5\", "
              "\"lead\": \"007\", \"bool\": \"True\", \"empty\": \"\", "
              "\"list\": [ 1, \"two\", { \"k\": 0 }, [  ], {  } ], \"ta\\tb\": 3 }");
}

TEST(MoxJSONPrint, Indented) {
    // Each level adds three blanks, a comma is followed by a blank before the line break, and an
    // empty container still takes two lines.
    const std::string expected =
        "{\n"
        "   \"int\": 42, \n"
        "   \"neg\": -7, \n"
        "   \"text\": \"say \\\"hi\\\"\\n\\\\ /\", \n"
        "   \"float\": \"1.5\", \n"
        "   \"lead\": \"007\", \n"
        "   \"bool\": \"True\", \n"
        "   \"empty\": \"\", \n"
        "   \"list\": [\n"
        "      1, \n"
        "      \"two\", \n"
        "      {\n"
        "         \"k\": 0\n"
        "      }, \n"
        "      [\n"
        "      ], \n"
        "      {\n"
        "      }\n"
        "   ], \n"
        "   \"ta\\tb\": 3\n"
        "}";
    EXPECT_EQ(Sample().Export(), expected);
}

TEST(MoxJSONPrint, IndentedWithAPrefix) {
    MoxJSONHandle a = MoxJSONArray::Create();
    a.Add(MoxJSONData::Create(1));
    MoxJSONHandle o = MoxJSONObject::Create();
    o["x"] = MoxJSONArray::Create();
    a.Add(o);
    // The prefix goes before every line except the first, ahead of the indentation, so the caller
    // can place the print behind text of its own.
    EXPECT_EQ(a.Export(">"), "[\n>   1, \n>   {\n>      \"x\": [\n>      ]\n>   }\n>]");
}

TEST(MoxJSONPrint, EmptyContainersAndScalars) {
    struct Case {
        MoxJSONHandle item;
        const char* compact;
        const char* indented;
    };
    // A value prints bare only if it is an int in its plain form. "-0", "+5" and " 5" would read
    // as numbers but not print back the same, so they stay quoted. 2147483648 is one more than the
    // largest 32-bit int, while -2147483648 is exactly the smallest.
    const Case cases[] = {
        {MoxJSONObject::Create(), "{  }", "{\n}"},
        {MoxJSONArray::Create(), "[  ]", "[\n]"},
        {MoxJSONData::Create(12), "12", "12"},
        {MoxJSONData::Create(""), "\"\"", "\"\""},
        {MoxJSONData::Create("-0"), "\"-0\"", "\"-0\""},
        {MoxJSONData::Create("+5"), "\"+5\"", "\"+5\""},
        {MoxJSONData::Create(" 5"), "\" 5\"", "\" 5\""},
        {MoxJSONData::Create("2147483648"), "\"2147483648\"", "\"2147483648\""},
        {MoxJSONData::Create("-2147483648"), "-2147483648", "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.ToString(), c.compact);
        EXPECT_EQ(c.item.Export(), c.indented);
    }
}

TEST(MoxJSONPrint, BothFormsReadBackAsTheSameDocument) {
    const MoxJSONHandle doc = Sample();
    const std::string compact = doc.ToString();
    // Everything survives, the empty text included: the first reading gives the very same print.
    MoxJSONHandle expected = MoxJSON::Parse(compact);
    // Presence is checked before the lookup, because indexing by key is also how Sample creates
    // members.
    EXPECT_TRUE(expected.ContainsKey("empty"));
    EXPECT_EQ(expected["empty"].Value(), "");
    EXPECT_EQ(expected.ToString(), compact);
    // The indented form is parsed as well and must give the same compact print.
    EXPECT_EQ(expected.ToString(), MoxJSON::Parse(doc.Export()).ToString());
    EXPECT_EQ(expected["text"].Value(), "say \"hi\"\n\\ /");
    EXPECT_EQ(expected["ta\tb"].AsInt(), 3);
    // Printing what was read gives the same text again.
    EXPECT_EQ(MoxJSON::Parse(expected.ToString()).ToString(), expected.ToString());
}

}  // namespace
}  // namespace moxwork::json
