// The world save: the document the save service writes as compact text and reads back at start.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/json/mox_json.h"

namespace moxwork::json {
namespace {

// Builds a sample save tree through JSON handles and checks it as compact text against a stored
// data file, after parsing, and after a trip through Base64. WriteSave assembles the tree, using
// WriteInventory for the parts that carry items, and makes a new one on each call, so a test can
// alter its copy without touching another's. The reading tests then walk the parsed tree with the
// typed accessors, where an absent member reads as a default instead of failing.
struct Stack {
    const char* name;
    int quantity;
};

// What the inventory loader writes: "inventory" = [ { "name", "quantity" }, ... ].
void WriteInventory(const MoxJSONHandle& aData, std::initializer_list<Stack> aStacks) {
    MoxJSONHandle list = MoxJSONArray::Create();
    for (const Stack& s : aStacks) {
        MoxJSONHandle entry = MoxJSONObject::Create();
        entry["name"].SetValue(s.name);
        entry["quantity"].SetAsInt(s.quantity);
        list.Add(entry);
    }
    // Attached even when aStacks is empty, so a spent pad still gets an "inventory" array of
    // length 0. The const on aData protects the handle and not the node behind it, which gains a
    // member here.
    aData["inventory"] = list;
}

// Names and values are also fixed by world_save.txt, so a member added, renamed or changed here
// needs the same change in that file.
MoxJSONHandle WriteSave() {
    MoxJSONHandle root = MoxJSONObject::Create();
    MoxJSONHandle header = MoxJSONObject::Create();
    header["version"].SetAsInt(1);
    header["prisoners_count"].SetAsInt(2);
    header["beds_count"].SetAsInt(3);
    header["table_count"].SetAsInt(1);
    header["release_count"].SetAsInt(14);
    root["header"] = header;

    MoxJSONHandle player = MoxJSONObject::Create();
    WriteInventory(player, {{"Cash", 37}, {"Wood", 4}, {"Tablet", 1}});
    root["Player"] = player;

    MoxJSONHandle pad = MoxJSONObject::Create();
    pad["is_active"].SetAsInt(1);
    WriteInventory(pad, {{"Cash", 15}});
    root["BuildPlace_Cell (2)"] = pad;

    MoxJSONHandle spentPad = MoxJSONObject::Create();
    spentPad["is_active"].SetAsInt(0);
    WriteInventory(spentPad, {});
    root["BuildPlace_Hospital"] = spentPad;

    MoxJSONHandle table = MoxJSONObject::Create();
    // Nothing creates "table" first: setting a value through a chain of missing keys makes the
    // objects in between.
    table["table"]["isExist"].SetAsInt(1);
    root["DinnerTable_1"] = table;

    // The quotes in this member's key make the writer escape keys as well as values, and make the
    // parser undo it.
    MoxJSONHandle bed = MoxJSONObject::Create();
    bed["is_active"].SetAsInt(1);
    root["Bed \"North\""] = bed;

    MoxJSONHandle storage = MoxJSONObject::Create();
    WriteInventory(storage, {{"Plate", 6}, {"Rock", 12}});
    root["Storage_Kitchen"] = storage;
    return root;
}

// Reads the file in binary mode so that line endings arrive untranslated, then strips trailing
// ones, because an editor may end the file with a newline that the writer does not produce. A file
// that cannot be opened yields an empty string, which fails the comparison.
std::string ExpectedText() {
    std::ifstream file(std::string(QUARROW_TEST_DATA) + "/json/world_save.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), {});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

TEST(WorldSave, IsWrittenAsOneCompactLine) {
    const std::string text = WriteSave().ToString();
    EXPECT_EQ(text, ExpectedText());
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(WorldSave, ReadsBackUnchanged) {
    const std::string text = WriteSave().ToString();
    const MoxJSONHandle root = MoxJSON::Parse(text);
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.ToString(), text);
    // Export may lay the text out differently from ToString. The test only asks that it parses to
    // the same tree, so it goes back through the compact writer before being compared.
    EXPECT_EQ(MoxJSON::Parse(WriteSave().Export()).ToString(), text);

    // Read the way the save service and the inventory loader read it.
    const MoxJSONHandle header = root["header"].AsObject();
    EXPECT_EQ(header["version"].AsInt(), 1);
    EXPECT_EQ(header["prisoners_count"].AsInt(), 2);
    EXPECT_EQ(header["beds_count"].AsInt(), 3);
    EXPECT_EQ(header["table_count"].AsInt(), 1);
    EXPECT_EQ(header["release_count"].AsInt(), 14);

    const MoxJSONHandle player = root["Player"];
    ASSERT_TRUE(player.IsObject());
    const MoxJSONHandle inventory = player["inventory"].AsArray();
    // An ASSERT rather than an EXPECT, because the indexed reads below make sense only with three
    // entries. Their order is the order in which WriteInventory added them.
    ASSERT_EQ(inventory.NumChildren(), 3);
    EXPECT_EQ(inventory[0]["name"].Value(), "Cash");
    EXPECT_EQ(inventory[0]["quantity"].AsInt(), 37);
    EXPECT_EQ(inventory[2]["name"].Value(), "Tablet");

    EXPECT_EQ(root["BuildPlace_Cell (2)"]["is_active"].AsInt(), 1);
    EXPECT_EQ(root["BuildPlace_Hospital"]["is_active"].AsInt(), 0);
    EXPECT_EQ(root["BuildPlace_Hospital"]["inventory"].AsArray().NumChildren(), 0);
    EXPECT_GT(root["DinnerTable_1"]["table"]["isExist"].AsInt(), 0);
    EXPECT_EQ(root["Bed \"North\""]["is_active"].AsInt(), 1);
    // In a query path the dots separate steps, and a number picks an array element counted from 0,
    // so "inventory.1.quantity" is the second stack, Rock, with 12.
    EXPECT_EQ(root["Storage_Kitchen"].Query("inventory.1.quantity").AsInt(), 12);

    // A savable whose object is not in the save is skipped: no member, not an object.
    EXPECT_FALSE(root["Storage_Yard"]);
    EXPECT_FALSE(root["Storage_Yard"].IsObject());
}

TEST(WorldSave, SurvivesTheBinaryFormAndBase64) {
    const MoxJSONHandle save = WriteSave();
    // Comparing the two texts covers names, nesting, order and values at once. The loader returns
    // an item, which has to be wrapped in a handle before it can be printed.
    EXPECT_EQ(MoxJSONHandle(MoxJSONItem::LoadFromBase64(save.SaveToBase64())).ToString(), save.ToString());
}

TEST(WorldSave, AWrongVersionIsStillReadable) {
    MoxJSONHandle save = WriteSave();
    // Overwrites the existing member in place. Reading does not depend on the version, so refusing
    // an unexpected one is up to the caller.
    save["header"]["version"].SetAsInt(2);
    const MoxJSONHandle root = MoxJSON::Parse(save.ToString());
    EXPECT_EQ(root["header"]["version"].AsInt(), 2);
    EXPECT_EQ(root["header"]["beds_count"].AsInt(), 3);
}

TEST(WorldSave, AMissingHeaderReadsAsZeros) {
    const MoxJSONHandle root = MoxJSON::Parse("{ \"Player\": { \"inventory\": [  ] } }");
    // AsObject on an absent member still gives something that can be indexed, and its numbers read
    // as 0. A version of 0 therefore means no header, since WriteSave stores 1.
    const MoxJSONHandle header = root["header"].AsObject();
    EXPECT_EQ(header["beds_count"].AsInt(), 0);
    EXPECT_EQ(header["version"].AsInt(), 0);
}

}  // namespace
}  // namespace moxwork::json
