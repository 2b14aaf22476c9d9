// The item kinds, their indexers and accessors, the placeholders of missing members and the null test.
#include <gtest/gtest.h>

#include "framework/json/mox_json.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "tests/framework/json/uuid_check.h"

namespace moxwork::json {
namespace {

using test::IsUuid;

// Pins down how JSON items behave when read, changed and compared through MoxJSONHandle. Data
// items keep their value as text and convert it on access, while objects and arrays hold children
// in order. Reading a missing member of a container gives a placeholder that remembers where it
// belongs: it counts as null until a typed read or a store through it creates the real item in the
// parent. The later tests cover handle comparison and assignment, the refusal of cycles and the
// release of very deep trees.
TEST(MoxJSONData, ConstructorsStoreThroughTheTypedSetters) {
    struct Case {
        MoxJSONHandle item;
        const char* text;
    };
    // Quaternion takes w first, but the text puts it last, so (1, 0, 0, 0) is stored as `0 0 0 1`.
    const Case cases[] = {
        {MoxJSONData::Create("x y"), "x y"},
        {MoxJSONData::Create(std::string("s")), "s"},
        {MoxJSONData::Create(), ""},
        {MoxJSONData::Create(42), "42"},
        {MoxJSONData::Create(1.5f), "1.5"},
        {MoxJSONData::Create(0.1), "0.1"},
        {MoxJSONData::Create(true), "True"},
        {MoxJSONData::Create(false), "False"},
        {MoxJSONData::Create(platform::Vector2(1, 2)), "1 2"},
        {MoxJSONData::Create(platform::Vector3(1, 2.5f, -3)), "1 2.5 -3"},
        {MoxJSONData::Create(platform::Quaternion(1, 0, 0, 0)), "0 0 0 1"},
        {MoxJSONData::Create(platform::Color(1, 0, 0, 1)), "FF0000FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.Value(), c.text);
        EXPECT_TRUE(c.item.IsData());
        EXPECT_FALSE(c.item.HasChildren());
        EXPECT_EQ(c.item.NumChildren(), 0);
        EXPECT_TRUE(c.item.Children().empty());
    }
}

TEST(MoxJSONData, TypedAccessorsReadAndWriteTheText) {
    MoxJSONHandle d = MoxJSONData::Create("12");
    EXPECT_EQ(d.AsInt(), 12);
    EXPECT_FLOAT_EQ(d.AsFloat(), 12.0f);
    EXPECT_DOUBLE_EQ(d.AsDouble(), 12.0);
    // Of these texts only `True` reads as true; a non-zero number does not.
    EXPECT_FALSE(d.AsBool());
    d.SetAsFloat(2.5f);
    EXPECT_EQ(d.Value(), "2.5");
    EXPECT_EQ(d.AsInt(), 0);  // not an integer text
    d.SetAsDouble(-0.125);
    EXPECT_EQ(d.Value(), "-0.125");
    d.SetAsBool(true);
    EXPECT_EQ(d.Value(), "True");
    EXPECT_TRUE(d.AsBool());
    d.SetAsVector2({3, 4});
    EXPECT_EQ(d.AsVector2(), platform::Vector2(3, 4));
    d.SetAsVector3({3, 4, 5});
    EXPECT_EQ(d.AsVector3(), platform::Vector3(3, 4, 5));
    const platform::Quaternion q(0.5f, 0.5f, -0.5f, 0.5f);
    d.SetAsQuaternion(q);
    EXPECT_EQ(d.AsQuaternion(), q);
    // The components are multiples of 1/255, so eight bits per channel lose nothing: 0.2 * 255 =
    // 51 = 0x33, and 0.8 * 255 = 204 = 0xCC.
    const platform::Color c(0.2f, 0.4f, 0.6f, 0.8f);
    d.SetAsColor(c);
    EXPECT_EQ(d.Value(), "336699CC");
    EXPECT_EQ(d.AsColor(), c);
    d.SetAsInt(-3);
    EXPECT_EQ(d.Value(), "-3");
    d.SetValue("free text");
    EXPECT_EQ(d.AsInt(), 0);
    EXPECT_EQ(d.AsFloat(), 0.0f);
    EXPECT_EQ(d.AsVector3(), platform::Vector3(0.0f));
    // Text that cannot be read gives the neutral value of the type, which for a rotation is
    // identity and not zero.
    EXPECT_EQ(d.AsQuaternion(), platform::IdentityRotation());
}

TEST(MoxJSONData, IsNotAContainer) {
    MoxJSONHandle d = MoxJSONData::Create(5);
    EXPECT_TRUE(d["a"].IsNull());
    EXPECT_EQ(d["a"].Get(), nullptr);  // a real null, not a placeholder
    EXPECT_EQ(d[0].Get(), nullptr);
    EXPECT_TRUE(d.AsObject().IsNull());
    EXPECT_TRUE(d.AsArray().IsNull());
    d.Add(MoxJSONData::Create(1));
    d.Add("k", "v");
    // Both Add calls were ignored, and the text is still the original one.
    EXPECT_EQ(d.ToString(), "5");
    EXPECT_TRUE(d.Remove("k").IsNull());
}

TEST(MoxJSONObject, AddReplacesInPlaceAndKeepsInsertionOrder) {
    MoxJSONHandle o = MoxJSONObject::Create();
    o.Add("b", "1");
    o.Add("a", "2");
    o.Add("c", MoxJSONData::Create(3));
    // The key exists already, so the value is replaced and `a` stays in second place.
    o.Add("a", "20");
    ASSERT_EQ(o.NumChildren(), 3);
    // Texts that are whole numbers print without quotes, even when they were added as strings.
    EXPECT_EQ(o.ToString(), "{ \"b\": 1, \"a\": 20, \"c\": 3 }");
    EXPECT_EQ(o["a"].Key(), "a");
    EXPECT_TRUE(o.ContainsKey("c"));
    EXPECT_FALSE(o.ContainsKey("d"));

    std::vector<std::string> keys;
    for (const auto& [key, value] : *o.As<MoxJSONObject>())
        keys.push_back(key + "=" + value->Value());
    EXPECT_EQ(keys, (std::vector<std::string>{"b=1", "a=20", "c=3"}));
    std::vector<std::string> values;
    for (const MoxJSONHandle& child : o.Children())
        values.push_back(child.Value());
    EXPECT_EQ(values, (std::vector<std::string>{"1", "20", "3"}));
}

TEST(MoxJSONObject, EmptyKeyBecomesAFreshUuid) {
    platform::Random::Seed(7);
    MoxJSONHandle o = MoxJSONObject::Create();
    o.Add("", MoxJSONData::Create(1));
    o.Add(MoxJSONData::Create(2));
    // Two members also prove that the generated keys differ, since an equal key would have
    // replaced the first item.
    ASSERT_EQ(o.NumChildren(), 2);
    const std::string k0 = o[0].Key(), k1 = o[1].Key();
    EXPECT_EQ(k0.size(), 36u);
    EXPECT_TRUE(IsUuid(k0)) << k0;
    EXPECT_TRUE(IsUuid(k1)) << k1;
    EXPECT_NE(k0, k1);
    // The indexer's set keeps the empty key as it is.
    o[""] = MoxJSONData::Create(3);
    EXPECT_TRUE(o.ContainsKey(""));
}

TEST(MoxJSONObject, RemoveAndPositionalAccess) {
    MoxJSONHandle o = MoxJSONObject::Create();
    for (const char* k : {"a", "b", "c"})
        o[k].SetValue(k);
    // Remove hands back the item it took out, and a null handle when the key is not there.
    EXPECT_EQ(o.Remove("b").Value(), "b");
    EXPECT_TRUE(o.Remove("b").IsNull());
    EXPECT_EQ(o.ToString(), "{ \"a\": \"a\", \"c\": \"c\" }");
    // Remove by index or by item does nothing on objects.
    EXPECT_TRUE(o.Remove(0).IsNull());
    EXPECT_TRUE(o.Remove(o["a"]).IsNull());
    EXPECT_EQ(o.NumChildren(), 2);
    o["b"].SetValue("again");
    // A key that is removed and added again goes to the end, not back to its old place.
    EXPECT_EQ(o.ToString(), "{ \"a\": \"a\", \"c\": \"c\", \"b\": \"again\" }");
    EXPECT_EQ(o["c"].Value(), "c");  // the index still finds members after the removal

    EXPECT_EQ(o[1].Value(), "c");
    o[1] = MoxJSONData::Create("C");
    EXPECT_EQ(o["c"].Value(), "C");
    // Storing by position replaces the value but keeps the member's key.
    EXPECT_EQ(o[1].Key(), "c");
    // A position past the end has no key to store under, so an object ignores it. An array appends
    // in the same case.
    o[7] = MoxJSONData::Create("ignored");
    EXPECT_EQ(o.NumChildren(), 3);
    EXPECT_TRUE(o[-1].IsPlaceholder());
    EXPECT_TRUE(o[3].IsPlaceholder());
}

TEST(MoxJSONArray, IndexersAddAndRemove) {
    MoxJSONHandle a = MoxJSONArray::Create();
    a.Add(MoxJSONData::Create(1));
    a.Add("ignored", "2");
    a.Add("k", MoxJSONData::Create(3));
    a["any"] = MoxJSONData::Create(4);  // a key set appends
    a[-1] = MoxJSONData::Create(5);     // out of range appends
    a[99] = MoxJSONData::Create(6);
    a[0] = MoxJSONData::Create(10);  // in range replaces
    // The appends build 1 to 6 in order, then the store at index 0 turns the 1 into 10.
    EXPECT_EQ(a.ToString(), "[ 10, 2, 3, 4, 5, 6 ]");
    EXPECT_TRUE(a["any"].IsPlaceholder());
    EXPECT_TRUE(a[6].IsPlaceholder());
    EXPECT_EQ(a[1].Value(), "2");

    EXPECT_TRUE(a.Remove(6).IsNull());
    EXPECT_TRUE(a.Remove(-1).IsNull());
    EXPECT_EQ(a.Remove(0).Value(), "10");
    // After index 0 is gone the array is 2, 3, 4, 5, 6, so position 2 holds the 4.
    MoxJSONHandle four = a[2];
    // Removal by item looks for this very item, so the second attempt below finds nothing.
    EXPECT_EQ(a.Remove(four), four);
    EXPECT_TRUE(a.Remove(four).IsNull());
    EXPECT_EQ(a.ToString(), "[ 2, 3, 5, 6 ]");
}

TEST(MoxJSONArray, RemoveByKeyFindsTheFirstElementWithThatKey) {
    MoxJSONHandle o = MoxJSONObject::Create();
    o["x"].SetAsInt(1);
    o["y"].SetAsInt(2);
    MoxJSONHandle a = MoxJSONArray::Create();
    // The items added here are the object's own members and still carry their keys, which is what
    // lets an array be searched by key.
    a.Add(o["y"]);
    a.Add(o["x"]);
    a.Add(MoxJSONData::Create(3));
    EXPECT_EQ(a.Remove("x").AsInt(), 1);
    EXPECT_TRUE(a.Remove("x").IsNull());
    EXPECT_EQ(a.ToString(), "[ 2, 3 ]");
}

// Looking up `m` only gives a placeholder. The typed read then stores an item in the parent, with
// a kind and default that depend on the accessor: the numeric reads leave 0, AsBool leaves
// `False`, and AsObject and AsArray leave an empty container. Reading is therefore not free of
// side effects, and a document saved afterwards contains the new members.
TEST(MoxJSONFactory, ReadingAMissingMemberAddsItWithItsDefault) {
    struct Case {
        const char* name;
        void (*read)(const MoxJSONHandle&);
        const char* printed;
    };
    const Case cases[] = {
        {"Value", [](const MoxJSONHandle& h) { EXPECT_EQ(h.Value(), ""); }, "{ \"m\": \"\" }"},
        {"AsInt", [](const MoxJSONHandle& h) { EXPECT_EQ(h.AsInt(), 0); }, "{ \"m\": 0 }"},
        {"AsFloat", [](const MoxJSONHandle& h) { EXPECT_EQ(h.AsFloat(), 0.0f); }, "{ \"m\": 0 }"},
        {"AsDouble", [](const MoxJSONHandle& h) { EXPECT_EQ(h.AsDouble(), 0.0); }, "{ \"m\": 0 }"},
        {"AsBool", [](const MoxJSONHandle& h) { EXPECT_FALSE(h.AsBool()); }, "{ \"m\": \"False\" }"},
        {"AsVector3", [](const MoxJSONHandle& h) { EXPECT_EQ(h.AsVector3(), platform::Vector3(0.0f)); },
         "{ \"m\": \"\" }"},
        {"AsQuaternion",
         [](const MoxJSONHandle& h) { EXPECT_EQ(h.AsQuaternion(), platform::IdentityRotation()); },
         "{ \"m\": \"\" }"},
        {"AsObject", [](const MoxJSONHandle& h) { EXPECT_TRUE(h.AsObject().IsObject()); }, "{ \"m\": {  } }"},
        {"AsArray", [](const MoxJSONHandle& h) { EXPECT_TRUE(h.AsArray().IsArray()); }, "{ \"m\": [  ] }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoxJSONHandle o = MoxJSONObject::Create();
        MoxJSONHandle m = o["m"];
        EXPECT_TRUE(m.IsPlaceholder());
        // Holding the placeholder alone has not changed the object yet.
        EXPECT_EQ(o.NumChildren(), 0);
        c.read(m);
        EXPECT_EQ(o.ToString(), c.printed);
        // The same handle now stands for the created item and stops being null.
        EXPECT_FALSE(m.IsNull());
    }
}

TEST(MoxJSONFactory, StoringThroughAMissingMemberCreatesIt) {
    struct Case {
        const char* name;
        void (*store)(const MoxJSONHandle&);
        const char* printed;
    };
    // The way of storing decides what is created: a typed setter makes a data item, a key makes an
    // object, and an index or a bare Add makes an array. Index 3 of the new, empty array is out of
    // range, so the item is appended and the result has one element.
    const Case cases[] = {
        {"SetValue", [](const MoxJSONHandle& h) { h.SetValue("v"); }, "{ \"m\": \"v\" }"},
        {"SetAsInt", [](const MoxJSONHandle& h) { h.SetAsInt(5); }, "{ \"m\": 5 }"},
        {"SetAsFloat", [](const MoxJSONHandle& h) { h.SetAsFloat(0.5f); }, "{ \"m\": \"0.5\" }"},
        {"SetAsBool", [](const MoxJSONHandle& h) { h.SetAsBool(true); }, "{ \"m\": \"True\" }"},
        {"SetAsVector2",
         [](const MoxJSONHandle& h) {
             h.SetAsVector2({1, 2});
         },
         "{ \"m\": \"1 2\" }"},
        {"SetAsColor",
         [](const MoxJSONHandle& h) {
             h.SetAsColor({0, 0, 0, 1});
         },
         "{ \"m\": \"000000FF\" }"},
        {"key set", [](const MoxJSONHandle& h) { h["k"] = MoxJSONData::Create(1); },
         "{ \"m\": { \"k\": 1 } }"},
        {"index set", [](const MoxJSONHandle& h) { h[3] = MoxJSONData::Create(1); }, "{ \"m\": [ 1 ] }"},
        {"Add(item)", [](const MoxJSONHandle& h) { h.Add(MoxJSONData::Create(1)); }, "{ \"m\": [ 1 ] }"},
        {"Add(key, item)", [](const MoxJSONHandle& h) { h.Add("k", MoxJSONData::Create(1)); },
         "{ \"m\": { \"k\": 1 } }"},
        {"Add(key, text)", [](const MoxJSONHandle& h) { h.Add("k", "t"); }, "{ \"m\": { \"k\": \"t\" } }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoxJSONHandle o = MoxJSONObject::Create();
        // The placeholder is a temporary here, yet the item it creates stays in the object.
        c.store(o["m"]);
        EXPECT_EQ(o.ToString(), c.printed);
    }
}

TEST(MoxJSONFactory, ChainsMaterialiseFromTheTopDown) {
    MoxJSONHandle o = MoxJSONObject::Create();
    // Reading `b` needs a parent to put it in, so `a` is created as an object first.
    EXPECT_EQ(o["a"]["b"].AsInt(), 0);
    EXPECT_EQ(o.ToString(), "{ \"a\": { \"b\": 0 } }");
    ASSERT_TRUE(o["a"].IsObject());
    EXPECT_TRUE(o["a"]["b"].IsData());

    // The index turns `list` into an array, and the key turns its first element into an object.
    o["list"][0]["name"].SetValue("cash");
    o["deep"]["x"]["y"]["z"].SetAsInt(1);
    EXPECT_EQ(o.ToString(),
              "{ \"a\": { \"b\": 0 }, \"list\": [ { \"name\": \"cash\" } ], "
              "\"deep\": { \"x\": { \"y\": { \"z\": 1 } } } }");
    // Only reading the indexers adds nothing.
    MoxJSONHandle probe = o["p"]["q"][4]["r"];
    EXPECT_TRUE(probe.IsNull());
    // The three members are `a`, `list` and `deep`; the probe left no `p` behind.
    EXPECT_EQ(o.NumChildren(), 3);
}

TEST(MoxJSONFactory, APlaceholderStandsForTheItemItCreated) {
    // Two stores through one placeholder go into the same object instead of the second replacing the first.
    MoxJSONHandle o = MoxJSONObject::Create();
    MoxJSONHandle header = o["header"];
    header["version"].SetAsInt(1);
    header["beds_count"].SetAsInt(3);
    EXPECT_EQ(o.ToString(), "{ \"header\": { \"version\": 1, \"beds_count\": 3 } }");
    EXPECT_FALSE(header.IsNull());
    EXPECT_TRUE(header.IsObject());
    // A placeholder that has created its item compares equal to a handle on that item.
    EXPECT_EQ(header, o["header"]);

    // A stored value reads back through the same placeholder rather than being reset to the default.
    MoxJSONHandle n = o["n"];
    n.SetAsInt(5);
    EXPECT_EQ(n.AsInt(), 5);
    EXPECT_EQ(o["n"].AsInt(), 5);
}

// None of the calls below may create the member, unlike a typed read. That makes it possible to
// print or inspect a missing member without changing the document.
TEST(MoxJSONFactory, PrintsAsItsNameAndWritesNothing) {
    MoxJSONHandle o = MoxJSONObject::Create();
    MoxJSONHandle missing = o["none"];
    EXPECT_EQ(missing.ToString(), "MoxJSONFactory");
    EXPECT_EQ(missing.Export(), "MoxJSONFactory");
    EXPECT_EQ(missing.SaveToBase64(), "");
    EXPECT_FALSE(missing.HasChildren());
    EXPECT_EQ(missing.NumChildren(), 0);
    // The placeholder knows the key it was asked for, even though nothing is stored under it.
    EXPECT_EQ(missing.Key(), "none");
    EXPECT_TRUE(missing.Remove("x").IsNull());
    EXPECT_EQ(o.NumChildren(), 0);
}

TEST(MoxJSONHandle, TheNullTest) {
    MoxJSONHandle empty;
    MoxJSONHandle o = MoxJSONObject::Create();
    MoxJSONHandle missing = o["x"];
    o["y"] = MoxJSONData::Create(1);
    MoxJSONHandle presentAgain = o["y"];
    struct Case {
        const char* name;
        // A reference, so the table tests the original handles and not copies of them.
        const MoxJSONHandle& h;
        bool isNull;
    };
    const Case cases[] = {{"empty", empty, true},
                          {"missing", missing, true},
                          {"object", o, false},
                          {"member", presentAgain, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.h.IsNull(), c.isNull) << c.name;
        EXPECT_EQ(IsNull(c.h), c.isNull) << c.name;
        EXPECT_EQ(!c.h, c.isNull) << c.name;
        EXPECT_EQ(c.h == nullptr, c.isNull) << c.name;
        EXPECT_EQ(IsNull(c.h.Get()), c.isNull) << c.name;
    }
    EXPECT_TRUE(IsNull(MoxJSONItemPtr()));
    EXPECT_FALSE(IsNull(MoxJSONObject::Create()));
    EXPECT_TRUE(IsNull(o.Get()->Get("nope")));
    // A placeholder equals an empty handle because both count as null.
    EXPECT_TRUE(missing == empty);
    EXPECT_TRUE(empty == missing);
    // Two lookups of the same missing key give separate placeholders. With neither side empty they
    // compare by identity, so being null is not enough to make them equal.
    EXPECT_FALSE(missing == o["x"]);  // two placeholders: identity
    EXPECT_TRUE(presentAgain == o["y"]);
    EXPECT_FALSE(o == presentAgain);
}

// A handle without an item can be indexed, read and stored into without a null check. Reads give
// the defaults and stores are dropped, because there is no parent in which a member could be
// created.
TEST(MoxJSONHandle, AnEmptyHandleIsInert) {
    MoxJSONHandle empty;
    EXPECT_TRUE(empty["a"]["b"].IsNull());
    EXPECT_EQ(empty["a"].AsInt(), 0);
    EXPECT_EQ(empty.Value(), "");
    EXPECT_EQ(empty.AsQuaternion(), platform::IdentityRotation());
    empty["a"].SetAsInt(3);
    empty.Add(MoxJSONData::Create(1));
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_FALSE(empty.QueryCheck("a"));
    EXPECT_TRUE(empty.Children().empty());
}

TEST(MoxJSONHandle, AssigningToAnIndexerStoresButANamedHandleRebinds) {
    MoxJSONHandle o = MoxJSONObject::Create();
    o["a"] = MoxJSONData::Create(1);
    MoxJSONHandle a = o["a"];
    // The contrast with the line before last is the point: o["a"] = x writes into the object, but
    // assigning to a named handle only makes that handle refer to something else.
    a = MoxJSONData::Create(2);  // rebinds a only
    EXPECT_EQ(o["a"].AsInt(), 1);
    EXPECT_EQ(a.AsInt(), 2);
    o["b"] = o["a"];  // the same item now sits under two keys
    EXPECT_EQ(o["b"], o["a"]);
    o["a"] = nullptr;  // storing nothing changes nothing
    o["a"] = o["missing"];
    EXPECT_EQ(o.ToString(), "{ \"a\": 1, \"b\": 1 }");
    // Using o["missing"] as a source did not create it, and neither assignment disturbed `a`.
    EXPECT_EQ(o.NumChildren(), 2);
}

TEST(MoxJSONItem, BaseBehaviourOfContainersForScalarAccess) {
    MoxJSONHandle o = MoxJSONObject::Create();
    EXPECT_EQ(o.AsInt(), 0);
    // A container has no text of its own, so scalar reads give defaults and add nothing.
    EXPECT_EQ(o.Value(), "");
    EXPECT_EQ(o.AsObject(), o);
    // Asking a container for the other kind gives null; it is not converted.
    EXPECT_TRUE(o.AsArray().IsNull());
    MoxJSONHandle a = MoxJSONArray::Create();
    EXPECT_EQ(a.AsArray(), a);
    EXPECT_TRUE(a.AsObject().IsNull());
}

TEST(MoxJSONItem, AContainerCannotBeStoredInsideItself) {
    // The error count is shared by the whole program, so it starts from zero here to make the
    // count of 3 below meaningful.
    platform::log::ResetCounts();
    MoxJSONHandle o = MoxJSONObject::Create();
    MoxJSONHandle inner = MoxJSONArray::Create();
    o["inner"] = inner;
    // `inner` already sits inside `o`, so this would close a loop through two levels. The two
    // stores after it try a direct loop and an indexed store. Each is refused with one logged
    // error, and the tree stays as it was; with a cycle, walking the tree to print it would never
    // end.
    inner.Add(o);
    o["self"] = o;
    inner[0] = o;
    EXPECT_EQ(o.ToString(), "{ \"inner\": [  ] }");
    EXPECT_EQ(platform::log::Count(platform::LogLevel::Error), 3);
    // The same item in two places is fine.
    MoxJSONHandle shared = MoxJSONData::Create(1);
    inner.Add(shared);
    inner.Add(shared);
    o["s"] = shared;
    EXPECT_EQ(o.ToString(), "{ \"inner\": [ 1, 1 ], \"s\": 1 }");
}

TEST(MoxJSONItem, DeepTreesAreReleasedWithoutDeepRecursion) {
    MoxJSONHandle root = MoxJSONArray::Create();
    MoxJSONHandle at = root;
    for (int i = 0; i < 200000; ++i) {
        // Objects and arrays alternate, so both kinds have to take part in the flat release.
        MoxJSONHandle next =
            (i % 2) ? MoxJSONHandle(MoxJSONArray::Create()) : MoxJSONHandle(MoxJSONObject::Create());
        // Add with a key suits both kinds: an object stores under `k`, and an array appends.
        at.Add("k", next);
        at = next;
    }
    // The handle on the deepest item goes first, so that dropping the root releases the whole
    // chain at once.
    at = nullptr;
    root = nullptr;  // would overflow the stack with naive recursive destructors
    SUCCEED();
}

}  // namespace
}  // namespace moxwork::json
