#pragma once
// Tests that load the game's own prefabs (assets/Models) and compare pictures of them with the goldens in
// tests/data/models/ (QUARROW_UPDATE_GOLDENS=1 writes them afresh; look at them before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/assets/resources.h"
#include "platform/render/image.h"
#include "tests/platform/render/render_fixture.h"

namespace quarrow::test {

// The asset root at the repository's assets/ for the length of a test.
class GameAssets {
public:
    GameAssets() {
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
    }
    ~GameAssets() {
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot("");
    }
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;
};

// Compares aActual with tests/data/models/<aName>.png under the render tests' tolerance; on a mismatch
// the frame and a difference picture are left in the render tests' output folder.
inline void ExpectModelGolden(const platform::Image& aActual, const std::string& aName) {
    const std::filesystem::path golden =
        std::filesystem::path(QUARROW_TEST_DATA) / "models" / (aName + ".png");
    const std::filesystem::path actual = TestOutputDir() / ("model_" + aName + "_actual.png");
    std::string error;
    if (std::getenv("QUARROW_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(platform::WritePng(aActual, golden.string(), &error)) << error;
        return;
    }
    platform::Image expected;
    if (!platform::ReadPng(golden.string(), expected, &error)) {
        platform::WritePng(aActual, actual.string());
        FAIL() << error << " The picture was written to " << actual
               << "; QUARROW_UPDATE_GOLDENS=1 makes it the golden image.";
    }
    const platform::ImageCompareOptions tolerance = GoldenTolerance();
    const platform::ImageComparison c = platform::CompareImages(aActual, expected, tolerance);
    if (c.matches) return;
    const std::filesystem::path diff = TestOutputDir() / ("model_" + aName + "_diff.png");
    platform::WritePng(aActual, actual.string());
    platform::WritePng(platform::DifferenceImage(aActual, expected, tolerance.channelTolerance),
                       diff.string());
    ADD_FAILURE() << "the model '" << aName << "' does not look like its golden image: " << c.Describe()
                  << ". See " << actual << " and " << diff << ".";
}

}  // namespace quarrow::test
