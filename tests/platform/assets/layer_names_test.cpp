// An asset folder names its layers in Data/layers: the names are in effect before the first object of
// the folder is read, come back after being reset, refuse bad entries one by one with the file and the
// entry, and leave folders without the file alone. Unknown names in objects and masks are errors.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/instantiate.h"
#include "platform/assets/layer_names.h"
#include "platform/assets/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "tests/support/log_capture.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Each test gets its own asset folder on disk. A test that wants layer names writes Data/layers
// before the first read, since that read puts them into effect; UseRoot() is therefore called by
// the test and not by SetUp().
class LayerNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        root = fs::path(::testing::TempDir()) /
               ("quarrow_layers_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before its TearDown() may have left under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "Data");
        Write("Props/box.prefab.json", R"({ "name": "Box", "layer": "Crates" })");
        Clean();
    }
    void TearDown() override {
        Clean();
        Resources::SetRoot("");
        fs::remove_all(root);
    }
    // World, cache and layer names are shared by the whole process, so they are reset on both
    // sides of a test. Objects go before the assets they were made from.
    static void Clean() {
        World::Current().Reset();
        Resources::UnloadAll();
        Layers::Reset();
    }
    void Write(const std::string& aPath, const std::string& aText) {
        fs::create_directories((root / aPath).parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read right after.
        std::ofstream(root / aPath) << aText;
    }
    void UseRoot() { Resources::SetRoot(root.string()); }

    fs::path root;
};

TEST_F(LayerNamesTest, TheFoldersNamesAreInEffectBeforeItsFirstObjectIsRead) {
    Write(
        "Data/layers.asset.json",
        R"({ "type": "LayerNames", "layers": [ { "index": 8, "name": "Ground" }, { "index": 20, "name": "Crates" } ] })");
    UseRoot();
    // Setting the root alone reads nothing; the names wait for the first read.
    EXPECT_EQ(Layers::NameToLayer("Crates"), -1) << "nothing read yet";
    quarrow::test::LogCapture log(quarrow::test::LogCapture::Keep::Problems);
    GameObject* box = Instantiate("Props/box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layer(), 20);
    EXPECT_EQ(Layers::Name(8), "Ground");
    EXPECT_EQ(Layers::Name(0), "Default") << "the built-in names stay";
    // A mask has one bit per layer: 256 for layer 8 plus 1048576 for layer 20 gives 1048832.
    EXPECT_EQ(LayerMask::FromNames({"Ground", "Crates"}).value, (1 << 8) | (1 << 20));
    EXPECT_TRUE(log.lines().empty()) << log.All();

    // Names reset by hand (as tests do) come back with the next read from the folder.
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Crates"), -1);
    // Only the read matters, so the text is ignored: reading any file of the folder brings the
    // names back, not just instantiating.
    Resources::LoadText("Props/box.prefab");
    EXPECT_EQ(Layers::NameToLayer("Crates"), 20);
}

TEST_F(LayerNamesTest, BadEntriesAreRefusedOneByOneNamingTheFileAndTheEntry) {
    // Of the seven entries the first and the last are sound. On a clash the earlier entry wins,
    // whether the index is repeated (layers[5]) or the name (layers[3]).
    Write("Data/layers.asset.json", R"({ "type": "LayerNames", "layers": [
        { "index": 8, "name": "Ground" },
        { "index": 40, "name": "Far" },
        { "index": 0, "name": "Floor" },
        { "index": 9, "name": "Ground" },
        { "index": 10, "name": "" },
        { "index": 8, "name": "Again" },
        { "index": 20, "name": "Crates" } ] })");
    UseRoot();
    quarrow::test::LogCapture log(quarrow::test::LogCapture::Keep::Problems);
    Resources::ApplyLayerNames();
    const auto errors = log.Texts(LogLevel::Error);
    // Stops the test on a wrong count, as the loop below indexes five errors and expects them in
    // the order of the entries.
    ASSERT_EQ(errors.size(), 5u) << log.All();
    const char* expected[] = {
        "Data/layers.asset.json: layers[1]: the index 40 is not a layer",
        "Data/layers.asset.json: layers[2]: layer 0 is already named \"Default\"",
        "Data/layers.asset.json: layers[3]: the name \"Ground\" is already layer 8",
        "Data/layers.asset.json: layers[4]: layer 10 has no name",
        "Data/layers.asset.json: layers[5]: layer 8 is already named \"Ground\"",
    };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    EXPECT_EQ(Layers::Name(8), "Ground");
    EXPECT_EQ(Layers::Name(20), "Crates");
    EXPECT_EQ(Layers::Name(0), "Default");
    // Its entry was refused for the repeated name, so the layer stays unnamed.
    EXPECT_EQ(Layers::Name(9), "");
    // Applying again (nothing changed) reports nothing more.
    Resources::ApplyLayerNames();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 5u);
}

TEST_F(LayerNamesTest, UnknownLayerNamesInObjectsAndMasksAreErrors) {
    UseRoot();  // no Data/layers here: "Crates" is unknown
    quarrow::test::LogCapture log(quarrow::test::LogCapture::Keep::Problems);
    Instantiate("Props/box");
    EXPECT_TRUE(log.Has("Props/box.prefab.json", LogLevel::Error)) << log.All();
    EXPECT_TRUE(log.Has("there is no layer named \"Crates\"", LogLevel::Error)) << log.All();
    // The unknown name is left out and the known one still counts: Default is layer 0, so the mask
    // is 1 << 0 = 1.
    const LayerMask mask = LayerMask::FromNames({"Default", "Gates"});
    EXPECT_EQ(mask.value, 1);
    EXPECT_TRUE(log.Has("there is no layer named \"Gates\"", LogLevel::Error)) << log.All();
}

TEST_F(LayerNamesTest, AFolderWithoutNamesLeavesTheNamesInEffectAlone) {
    // Set by hand before the first read, to show that a read which finds no Data/layers does not
    // clear names.
    Layers::SetName(12, "Characters");
    UseRoot();
    Resources::LoadText("Props/box.prefab");
    EXPECT_EQ(Layers::Name(12), "Characters");
}

}  // namespace
