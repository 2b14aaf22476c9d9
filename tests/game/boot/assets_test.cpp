// Every authored file of the game loads without a single error or warning: data assets, prefabs, and
// scenes (built and activated, then unloaded).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "game/shell/game_layers.h"
#include "platform/assets/data_asset.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

namespace fs = std::filesystem;

namespace {

class GameAssets : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
        // Authored objects name the game's layers, which the program names before loading anything.
        quarrow::GameLayers::Register();
        problems.emplace(quarrow::test::LogCapture::Keep::Problems);
    }
    void TearDown() override {
        problems.reset();
        platform::SceneManager::Reset();
        moxwork::core::MoxEngine::Shutdown();
        ::quarrow::test::CleanWorld();
        platform::Layers::Reset();
        platform::Resources::SetRoot("");
    }
    // Every file under the asset root ending in aSuffix, as resource paths.
    static std::vector<std::string> Paths(const std::string& aSuffix) {
        std::vector<std::string> out;
        const fs::path root = QUARROW_SOURCE_DIR "/assets";
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const std::string rel = fs::relative(e.path(), root).generic_string();
            if (rel.size() > aSuffix.size() &&
                rel.compare(rel.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0) {
                out.push_back(rel.substr(0, rel.size() - aSuffix.size()));
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The warnings and errors of the test, each tagged with the file being loaded.
    std::optional<quarrow::test::LogCapture> problems;
};

TEST_F(GameAssets, EveryDataAssetLoads) {
    const auto paths = Paths(".asset.json");
    // Without a minimum, a wrong root or suffix would give an empty list and the test would pass
    // having loaded nothing.
    ASSERT_GT(paths.size(), 20u);
    for (const std::string& p : paths) {
        problems->SetTag(p);
        EXPECT_NE(platform::Resources::LoadAsset(p, platform::DataAsset::StaticType()), nullptr) << p;
    }
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(GameAssets, EveryPrefabCompiles) {
    const auto paths = Paths(".prefab.json");
    ASSERT_GT(paths.size(), 50u);
    for (const std::string& p : paths) {
        problems->SetTag(p);
        EXPECT_NE(platform::Resources::LoadPrefab(p), nullptr) << p;
    }
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(GameAssets, EveryLevelSceneBuilds) {
    for (const std::string& p : Paths(".scene.json")) {
        // A match at position 0 means the path starts with "Levels/"; other scenes are not held to
        // having a Stage.
        if (p.rfind("Levels/", 0) != 0) continue;
        problems->SetTag(p);
        platform::Scene* scene = platform::SceneManager::LoadScene(p);
        ASSERT_NE(scene, nullptr) << p;
        EXPECT_NE(platform::World::Current().Find("Stage"), nullptr) << p << " has no Stage";
        // Unloaded before the next one loads, so that the search for a Stage does not find this
        // scene's object.
        platform::SceneManager::UnloadScene(scene);
    }
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

}  // namespace
