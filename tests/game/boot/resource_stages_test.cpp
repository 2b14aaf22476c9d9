// The resource objects at each of their damage stages, side by side under the game's camera: every
// stage changes the model (a piece sinks away), intact on the left, destroyed on the right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/visual_state.h"
#include "game/shell/game_layers.h"
#include "platform/assets/instantiate.h"
#include "platform/core/layers.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_preview.h"
#include "platform/render/render_mesh.h"
#include "tests/platform/render/model_test_support.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace quarrow::test;

namespace {

class ResourceStages : public RenderTest {
protected:
    ResourceStages() {
        frameWidth = 320;
        frameHeight = 200;
    }
    void SetUp() override {
        quarrow::GameLayers::Register();
        RenderTest::SetUp();
    }
    void TearDown() override {
        RenderTest::TearDown();
        Layers::Reset();
    }
    // Shows stage aStage as the stages reach it from intact: every stage's piece from the last down to it.
    static void ShowStage(quarrow::VisualState& aState, int aStage) {
        for (int j = static_cast<int>(aState.items.size()) - 1; j >= aStage; --j) {
            const auto& item = aState.items[static_cast<size_t>(j)];
            if (Transform* t = item.transform.Get()) t->SetLocalPosition(item.position);
        }
    }
    quarrow::test::GameAssets assets;
};

TEST_F(ResourceStages, EveryStageShowsADifferentModel) {
    for (const char* kind : {"crate", "supply_crate", "tree", "rock"}) {
        SCOPED_TRACE(kind);
        CleanScene();
        const std::string path = std::string("World/Resources/") + kind;
        GameObject* row = GameObject::Create("Row");
        GameObject* first = Instantiate(path, row->transform());
        ASSERT_NE(first, nullptr);
        const int stages = static_cast<int>(first->GetComponent<quarrow::VisualState>()->items.size());
        ASSERT_GE(stages, 3);
        const float spacing = std::string(kind) == "rock" ? 1.6f : 1.4f;
        std::vector<size_t> triangles;
        for (int k = stages - 1; k >= 0; --k) {
            GameObject* copy = k == stages - 1 ? first : Instantiate(path, row->transform());
            copy->transform()->SetLocalPosition({0, 0, spacing * static_cast<float>(stages - 1 - k)});
            ShowStage(*copy->GetComponent<quarrow::VisualState>(), k);
            // Sunk pieces are under the level's floor, out of sight; the preview's small floor patch would
            // not hide them, so they are left out of the picture.
            std::vector<MeshRenderer*> renderers;
            copy->GetComponentsInChildren<MeshRenderer>(renderers);
            size_t shown = 0;
            for (MeshRenderer* r : renderers) {
                if (r->worldBounds().max.y < 0.0f) {
                    r->gameObject()->SetActive(false);
                } else {
                    shown += r->mesh() ? r->mesh()->triangleCount() : 0u;
                }
            }
            triangles.push_back(shown);
        }
        // Each stage takes a piece away: fewer triangles stand at every step (a tree's trunk stands until
        // the tree goes).
        for (size_t i = 1; i < triangles.size(); ++i)
            EXPECT_LT(triangles[i], triangles[i - 1]) << "stage " << stages - 1 - static_cast<int>(i);
        ModelPreview::Stage(*row, static_cast<float>(frameWidth) / static_cast<float>(frameHeight));
        ExpectModelGolden(Frame(), std::string("stages_") + kind);
    }
}

}  // namespace
