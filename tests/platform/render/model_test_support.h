#pragma once
// Tests that load the game's own prefabs (assets/Models) and compare pictures of them with the goldens in
// tests/data/models/ (QUARROW_UPDATE_GOLDENS=1 writes them afresh; look at them before committing).

#include <gtest/gtest.h>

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
    ExpectMatchesGoldenIn(aActual, "models", aName, "model_" + aName);
}

}  // namespace quarrow::test
