// Path queries.
#include <gtest/gtest.h>

#include "framework/json/mox_json.h"

namespace moxwork::json {
namespace {

// Each part of a path is applied to the item found so far. For content.0.1, content gives an
// object, 0 its first member names, and 1 the second entry, Ann. A signed part still counts as an
// integer, so +1 finds Ann while -1 is out of range.
TEST(MoxJSONQuery, WalksKeysAndPositions) {
    const MoxJSONHandle doc = MoxJSON::Parse(
        "{\"content\": {\"names\": [\"Bob\", \"Ann\", {\"x\": 5}]}, \"3\": \"three\", \"a.b\": 1}");
    struct Case {
        const char* path;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"content.names.0", true, "Bob"},
        {"content.names.1", true, "Ann"},
        {"content.names.2.x", true, "5"},
        {"content.0.1", true, "Ann"},  // an integer part indexes by position, also in objects
        {"content.names.+1", true, "Ann"},
        {"content.names.3", false, ""},
        {"content.names.-1", false, ""},
        {"content.missing", false, ""},
        {"content.names.0.deeper", false, ""},  // a data item has no members
        {"3", false, ""},                       // "3" is an index, and the root has three members
        {"a.b", false, ""},                     // '.' always separates
        {"", false, ""},
        {"content..names", false, ""},
    };
    for (const Case& c : cases) {
        // QueryCheck and Query must agree on every path, and a miss shows as a null handle, not as
        // an exception.
        EXPECT_EQ(doc.QueryCheck(c.path), c.found) << c.path;
        const MoxJSONHandle got = doc.Query(c.path);
        EXPECT_EQ(got.IsNull(), !c.found) << c.path;
        // The value column means something only for a hit; in the other rows it is a filler.
        if (c.found) {
            EXPECT_EQ(got.Value(), c.value) << c.path;
        }
    }
    EXPECT_TRUE(doc.Query("content").IsObject());
}

// The misses happen at different depths: b is absent from the empty object a, x is absent from the
// root, and a has no position 0. Comparing the print before and after shows that none of them left
// a member behind.
TEST(MoxJSONQuery, NeverAddsAnything) {
    MoxJSONHandle doc = MoxJSON::Parse("{\"a\": {}}");
    const std::string before = doc.ToString();
    EXPECT_FALSE(doc.QueryCheck("a.b.c"));
    EXPECT_TRUE(doc.Query("x.y").IsNull());
    EXPECT_TRUE(doc.Query("a.0").IsNull());
    EXPECT_EQ(doc.ToString(), before);
}

}  // namespace
}  // namespace moxwork::json
