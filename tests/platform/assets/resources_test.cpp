// Resources: the asset root, resource paths, data assets, text and bytes.
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/resources.h"
#include "tests/platform/assets/asset_test_fixture.h"

namespace assets_test {

using Resources = AssetTest;

TEST_F(Resources, DataAssetsLoadOnceWithTheirFieldsAndReferences) {
    // Loading the database also brings in the two presets it refers to; neither has been asked for
    // directly yet.
    ThingsDB* db = platform::Resources::Load<ThingsDB>("Data/Things/things_database");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->path(), "Data/Things/things_database");
    // The name is the last part of the resource path.
    EXPECT_EQ(db->name(), "things_database");
    ASSERT_EQ(db->things.size(), 2u);
    ThingPreset* cash = db->things[0].Get();
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->name(), "cash");
    EXPECT_EQ(cash->kind, ThingKind::Cash);
    EXPECT_TRUE(cash->canStack);
    // 3.5 differs from the default of 3.0, so the value must have come from the file, through the
    // nested struct.
    EXPECT_FLOAT_EQ(cash->playroom.dropForce, 3.5f);
    EXPECT_EQ(cash->playroom.effect.name(), "fx_pickup");
    // OnLoaded ran once, although this preset was reached through a reference and not by its own
    // path.
    EXPECT_EQ(cash->loadedCalls, 1);
    EXPECT_EQ(db->things[1]->kind, ThingKind::Wood);
    // The wood preset has no effect, and an empty template converts to false.
    EXPECT_FALSE(db->things[1]->playroom.effect);

    // Cached: the same objects come back, nothing is read again.
    EXPECT_EQ(platform::Resources::Load<ThingPreset>("Data/Things/cash"), cash);
    EXPECT_EQ(platform::Resources::Load<ThingsDB>("Data/Things/things_database"), db);
    EXPECT_EQ(cash->loadedCalls, 1);
    // A base type accepts the derived asset.
    EXPECT_EQ(platform::Resources::Load<platform::DataAsset>("Data/Things/cash"), cash);
    EXPECT_EQ(platform::Resources::Load<BuildVersion>("Quarrow/BuildVersion")->value, "42");
}

TEST_F(Resources, AssetsMayReferToEachOther) {
    Linked* a = platform::Resources::Load<Linked>("Data/Links/a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->next.Get(), nullptr);
    // The references form a ring of two. While following them the loader meets the first asset
    // again, and it has to hand back that same object instead of starting another load.
    EXPECT_EQ(a->next->next.Get(), a);
}

TEST_F(Resources, WrongTypeMissingAndBrokenAssetsGiveClearErrorsOnce) {
    ErrorLog errors;
    // The file exists and loads; just the requested type is wrong. The message names both types,
    // the actual one first.
    EXPECT_EQ(platform::Resources::Load<ThingsDB>("Quarrow/BuildVersion"), nullptr);
    EXPECT_TRUE(errors.HasAll({"'Quarrow/BuildVersion' is a BuildVersion, not a ThingsDB"})) << errors.All();
    // The asset itself stays loaded for the right type.
    EXPECT_NE(platform::Resources::Load<BuildVersion>("Quarrow/BuildVersion"), nullptr);

    // Emptied so that the next checks cannot be satisfied by the message above.
    errors.Clear();
    EXPECT_EQ(platform::Resources::Load<BuildVersion>("Quarrow/Missing"), nullptr);
    EXPECT_TRUE(errors.HasAll({"no data asset 'Quarrow/Missing'", "Quarrow/Missing.asset.json"}))
        << errors.All();
    errors.Clear();
    // The second attempt still gives null but stays silent, so code that asks repeatedly does not
    // fill the log.
    EXPECT_EQ(platform::Resources::Load<BuildVersion>("Quarrow/Missing"), nullptr);
    EXPECT_TRUE(errors.lines().empty()) << "a failure is reported once: " << errors.All();

    EXPECT_EQ(platform::Resources::Load<BuildVersion>("Data/syntax"), nullptr);
    EXPECT_TRUE(errors.HasAll({"Data/syntax.asset.json:4:9: syntax error while parsing object"}))
        << errors.All();
    EXPECT_EQ(platform::Resources::Load<platform::DataAsset>("Data/unknown_type"), nullptr);
    EXPECT_TRUE(errors.HasAll({"Data/unknown_type.asset.json: unknown data asset type 'NoSuchPreset'"}))
        << errors.All();
}

TEST_F(Resources, FolderWhereAFileBelongsIsReportedAsAFolder) {
    // Read as a file, a folder gives empty text, which would be reported as a syntax error at 1:1.
    std::string root = (std::filesystem::temp_directory_path() / "quarrow-assets-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer; afterwards
    // root holds the real folder name.
    ASSERT_NE(::mkdtemp(root.data()), nullptr);
    // Folders with exactly the file names the loaders look for: "Data/folder" plus ".asset.json",
    // and "UI/folder" plus ".prefab.json" below.
    std::filesystem::create_directories(root + "/Data/folder.asset.json");
    std::filesystem::create_directories(root + "/UI/folder.prefab.json");
    platform::Resources::SetRoot(root);
    ErrorLog errors;
    EXPECT_EQ(platform::Resources::Load<BuildVersion>("Data/folder"), nullptr);
    EXPECT_TRUE(errors.HasAll({"no data asset 'Data/folder'", "is a folder, not a file"})) << errors.All();
    EXPECT_EQ(platform::Resources::LoadPrefab("UI/folder"), nullptr);
    EXPECT_TRUE(errors.HasAll({"no prefab 'UI/folder'", "is a folder, not a file"})) << errors.All();
    std::filesystem::remove_all(root);
}

TEST_F(Resources, BadFieldsOfAnAssetAreReportedAndTheRestLoads) {
    ErrorLog errors;
    ThingPreset* p = platform::Resources::Load<ThingPreset>("Data/bad_fields");
    ASSERT_NE(p, nullptr);
    // Each message must also name the file, so that an author can find the bad field.
    const char* file = "Data/bad_fields.asset.json: ";
    EXPECT_TRUE(errors.HasAll({file, "field 'kind': 'Gold' is not a value of this enumeration"}))
        << errors.All();
    EXPECT_TRUE(errors.HasAll({file, "field 'canStack': expected true or false"})) << errors.All();
    EXPECT_TRUE(errors.HasAll({file, "field 'colour': ThingPreset has no such field"})) << errors.All();
    // An object path needs a scene to be resolved in, which a data asset does not have. The field
    // is named with its full path through the nested struct.
    EXPECT_TRUE(
        errors.HasAll({file, "field 'playroom.effect': '/Stage/Effect' is an object path, but a data asset"}))
        << errors.All();
    // Exactly one message per bad field; a good field next to a bad one must not add another.
    EXPECT_EQ(errors.lines().size(), 4u) << errors.All();
    // dropForce sits in the same struct as the bad effect and still gets its 9 from the file
    // instead of the default 3.
    EXPECT_FLOAT_EQ(p->playroom.dropForce, 9.0f);
    // The rejected value leaves the field at its default.
    EXPECT_EQ(p->kind, ThingKind::Random);
}

TEST_F(Resources, ResourcePathsStayInsideTheRoot) {
    struct Case {
        const char* path;
        bool valid;
    };
    // Refused are the empty path, absolute paths, "." and ".." segments, empty segments (a doubled
    // or trailing slash), backslashes, a drive letter and control characters such as a newline.
    const Case cases[] = {
        {"Data/Things/cash", true},     {"UI/LobbyView/LobbyView", true},
        {"Quarrow/BuildVersion", true}, {"", false},
        {"/etc/passwd", false},         {"../secret", false},
        {"Data/../../secret", false},   {"Data/./cash", false},
        {"Data//cash", false},          {"Data/cash/", false},
        {"Data\\cash", false},          {"C:/Windows", false},
        {"Data/ca\nsh", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(platform::Resources::IsValidPath(c.path, &why), c.valid) << c.path;
        // A refused path must come with a reason; for a valid one nothing is asked of the text.
        if (!c.valid) {
            EXPECT_FALSE(why.empty()) << c.path;
        }
    }
    ErrorLog errors;
    // From the test root this path would lead back to an existing asset. It is refused all the
    // same: a ".." segment counts by its presence, not by where the path ends up.
    EXPECT_EQ(platform::Resources::Load<BuildVersion>("../assets/Quarrow/BuildVersion"), nullptr);
    EXPECT_FALSE(platform::Resources::LoadText("../../CMakeLists").has_value());
    EXPECT_EQ(platform::Resources::LoadPrefab("/Models/leaf"), nullptr);
    // One message for each of the three loaders, so data assets, text and prefabs all go through
    // the path check.
    EXPECT_EQ(errors.lines().size(), 3u) << errors.All();
    EXPECT_TRUE(errors.HasAll({"bad resource path", "'..'"})) << errors.All();
}

TEST_F(Resources, TextAndBytesByPath) {
    std::optional<std::string> text = platform::Resources::LoadText("Text/readme");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "hello\nworld\n");
    // A JSON file reads as text too (".json" after ".txt").
    std::optional<std::string> json = platform::Resources::LoadText("Data/Things/cash.asset");
    ASSERT_TRUE(json.has_value());
    EXPECT_NE(json->find("\"ThingPreset\""), std::string::npos);
    std::optional<std::vector<uint8_t>> bytes = platform::Resources::LoadBytes("Text/blob");
    ASSERT_TRUE(bytes.has_value());
    // Zeros in the middle and at the end must survive, as must 255 and the newline byte 10;
    // treating the data as a C string would cut it off at the first byte.
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{0, 1, 2, 255, 10, 0}));
    ErrorLog errors;
    EXPECT_FALSE(platform::Resources::LoadText("Text/missing").has_value());
    EXPECT_TRUE(errors.HasAll({"no text resource 'Text/missing'"})) << errors.All();
}

TEST_F(Resources, TheRootComesFromTheSettingThenTheEnvironment) {
    // The root is already set to the test data when the test begins.
    EXPECT_EQ(platform::Resources::Root(), QUARROW_TEST_DATA "/assets");
    // An empty setting counts as no setting, so the environment variable gets its turn.
    platform::Resources::SetRoot("");
    ::setenv("QUARROW_ASSETS", "/tmp/somewhere", 1);
    EXPECT_EQ(platform::Resources::Root(), "/tmp/somewhere");
    ::unsetenv("QUARROW_ASSETS");
    platform::Resources::SetRoot("");
    // Without either, an "assets" folder is searched for from the working directory and the program up.
    EXPECT_NE(platform::Resources::Root().find("assets"), std::string::npos);
    // Set again so that the load below finds the test data, which also shows that loading follows
    // a changed root.
    platform::Resources::SetRoot(QUARROW_TEST_DATA "/assets");
    EXPECT_NE(platform::Resources::Load<BuildVersion>("Quarrow/BuildVersion"), nullptr);
}

TEST_F(Resources, AssetReferencesWriteBackAsTheirPaths) {
    ThingsDB* db = platform::Resources::Load<ThingsDB>("Data/Things/things_database");
    ASSERT_NE(db, nullptr);
    platform::Json out;
    platform::WriteFields(*db, out);
    // A reference is written as the path of its asset, not as the asset's contents, and the list
    // keeps its order.
    EXPECT_EQ(out.dump(), R"({"things":["Data/Things/cash","Data/Things/wood"]})");
    platform::Json playroom;
    ASSERT_TRUE(platform::GetField(*db->things[0], "playroom", playroom));
    // A template that holds a prefab is written as a resource path too.
    EXPECT_EQ(playroom["effect"], "Effects/fx_pickup");
    // And read back through the default context.
    ASSERT_TRUE(platform::SetField(*db, "things", platform::Json::parse(R"(["Data/Things/wood"])")));
    ASSERT_EQ(db->things.size(), 1u);
    EXPECT_EQ(db->things[0]->name(), "wood");
}

}  // namespace assets_test
