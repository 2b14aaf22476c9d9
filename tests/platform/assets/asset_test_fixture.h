#pragma once
// A clean world and asset cache per test, with the asset root at tests/data/assets.

#include <gtest/gtest.h>

#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "tests/platform/assets/test_types.h"

namespace assets_test {

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        platform::Resources::SetRoot(QUARROW_TEST_DATA "/assets");
    }
    void TearDown() override {
        Reset();
        platform::Resources::SetRoot("");
    }
    static void Reset() {
        platform::SceneManager::Reset();
        platform::World::Current().Reset();
        platform::Resources::UnloadAll();
        platform::Layers::Reset();
        Journal().clear();
    }
};

}  // namespace assets_test
