// ShapeRenderer: meshes built from authored shapes, shared between renderers that describe the same
// shapes (so that the renderer instances them), built once, and freed with the last renderer.
#include <gtest/gtest.h>

#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/mesh/mesh.h"
#include "platform/render/render_mesh.h"
#include "platform/render/shape_mesh_cache.h"
#include "platform/render/shape_renderer.h"
#include "tests/platform/render/field_test_support.h"
#include "tests/platform/render/model_test_support.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// The mesh cache's counters are static and outlive a test, so the tests here note a count first
// and compare differences, never absolute numbers. The scene is cleaned on both sides so that
// renderers of one test do not reach the next.
class Shapes : public ::testing::Test {
protected:
    void SetUp() override { CleanScene(); }
    void TearDown() override { CleanScene(); }

    // A renderer given its fields as authored (before it is enabled, as a prefab copy is).
    static ShapeRenderer* Authored(const char* aFields) {
        GameObject* go = GameObject::Create("Shape");
        // Switched off before the component is added, so the renderer is first enabled when its
        // fields are complete. Added to an active object, it would be enabled with no shape yet.
        go->SetActive(false);
        auto* r = go->AddComponent<ShapeRenderer>();
        RecordingContext context;
        // EXPECT and not ASSERT, as gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(ReadFields(*r, ParseJson(aFields), &context)) << context.All();
        go->SetActive(true);
        return r;
    }
};

// A rounded box with one corner post. Tests compare meshes built from this exact text, so its
// values are repeated in the olive variant further down.
constexpr const char* kCrateBody = R"({
    "shape": {"shape": "rbox", "size": [0.9, 0.72, 0.9], "radius": 0.03, "color": "#C98B4A"},
    "parts": [{"shape": "box", "size": [0.1, 0.74, 0.1], "color": "#8E5A2C", "position": [0.42, 0.01, 0.42]}]})";

TEST_F(Shapes, TheSameShapesShareOneMeshBuiltOnce) {
    const uint64_t builds = ShapeMeshCache::BuildCount();
    ShapeRenderer* a = Authored(kCrateBody);
    ShapeRenderer* b = Authored(kCrateBody);
    // Checked first, because two null meshes would also compare equal on the next line.
    ASSERT_TRUE(a->mesh());
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_EQ(ShapeMeshCache::BuildCount(), builds + 1);
    // The post is a plain box: 6 faces of 2 triangles make 12. The rounded box brings 44, so the
    // merged mesh has 56.
    EXPECT_EQ(a->triangleCount(), 44u + 12u) << "the rounded box and the post, merged";

    // Another colour is another mesh; enabling again builds nothing.
    ShapeRenderer* c = Authored(R"({"shape": {"shape": "rbox", "size": [0.9, 0.72, 0.9], "radius": 0.03}})");
    // This one leaves out the colour and the post, so it is the second build. The total stays at
    // two after the first renderer is switched off and on.
    EXPECT_NE(c->mesh(), a->mesh());
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(ShapeMeshCache::BuildCount(), builds + 2);
}

TEST_F(Shapes, TheMeshIsTheShapesPlacedAndMerged) {
    ShapeRenderer* r = Authored(R"({"shape": {"shape": "box", "size": [1, 2, 1], "position": [0, 1, 0]},
                                    "parts": [{"shape": "box", "size": [0.5, 0.5, 0.5], "position": [2, 0, 0], "scale": 2}]})");
    ASSERT_TRUE(r->mesh());
    // The first box spans 0 to 2 in y. The part is 0.5 scaled by 2, so a cube of 1 around x 2,
    // reaching from 1.5 to 2.5 in x and down to -0.5 in y. The bounds enclose both.
    EXPECT_EQ(r->mesh()->bounds().min, Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(r->mesh()->bounds().max, Vector3(2.5f, 2.0f, 0.5f));
}

// The brown and olive renderers stay alive throughout, which keeps both meshes in the cache for
// the third one to switch between. SetShapeColor takes effect at once, while a field set by name
// waits for Rebuild.
TEST_F(Shapes, RecolouringAndRebuildingReuseTheCache) {
    ShapeRenderer* brown = Authored(kCrateBody);
    ShapeRenderer* olive = Authored(R"({
        "shape": {"shape": "rbox", "size": [0.9, 0.72, 0.9], "radius": 0.03, "color": "#7A8F3E"},
        "parts": [{"shape": "box", "size": [0.1, 0.74, 0.1], "color": "#8E5A2C", "position": [0.42, 0.01, 0.42]}]})");
    ShapeRenderer* r = Authored(kCrateBody);
    const uint64_t builds = ShapeMeshCache::BuildCount();
    r->SetShapeColor(mesh::HexColor(0x7A8F3E));
    EXPECT_EQ(r->mesh(), olive->mesh());
    // A field changed through reflection shows once rebuilt.
    ASSERT_TRUE(SetField(*r, "shape", ParseJson(R"({"color": "#C98B4A"})")));
    EXPECT_EQ(r->mesh(), olive->mesh());
    r->Rebuild();
    EXPECT_EQ(r->mesh(), brown->mesh());
    // Compared before ClearShape, since the post alone is a mesh that none of the three renderers
    // had so far.
    EXPECT_EQ(ShapeMeshCache::BuildCount(), builds);

    r->ClearShape();
    EXPECT_EQ(r->triangleCount(), 12u) << "the post alone";
    r->SetParts({});
    EXPECT_FALSE(r->mesh()) << "nothing to draw";
}

// Two equal shapes count as one live mesh, which must outlast the first renderer and go with the
// second. Destroy only takes effect with FlushDestroyed, so each count is read after the flush.
TEST_F(Shapes, TheLastRendererTakesItsMeshAlong) {
    const size_t live = ShapeMeshCache::LiveCount();
    ShapeRenderer* a = Authored(R"({"shape": {"shape": "tor", "majorRadius": 0.3}})");
    ShapeRenderer* b = Authored(R"({"shape": {"shape": "tor", "majorRadius": 0.3}})");
    EXPECT_EQ(ShapeMeshCache::LiveCount(), live + 1);
    World::Current().Destroy(a->gameObject());
    World::Current().FlushDestroyed();
    EXPECT_EQ(ShapeMeshCache::LiveCount(), live + 1);
    World::Current().Destroy(b->gameObject());
    World::Current().FlushDestroyed();
    EXPECT_EQ(ShapeMeshCache::LiveCount(), live);
}

// Copies an object that is already in the scene, not a prefab. The copy must also share the
// material, as the renderer can only instance draws that agree in both.
TEST_F(Shapes, CopiesOfASceneObjectShareTheMesh) {
    ShapeRenderer* r = Authored(kCrateBody);
    const uint64_t builds = ShapeMeshCache::BuildCount();
    GameObject* copy = Instantiate(*r->gameObject());
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponent<ShapeRenderer>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->mesh(), r->mesh());
    EXPECT_EQ(copied->material(), r->material());
    EXPECT_EQ(ShapeMeshCache::BuildCount(), builds);
}

// Drawn: many copies of one prefab are one instanced draw, and frames of shape prefabs allocate nothing.
class ShapeFrames : public RenderTest {
protected:
    GameAssets assets;
};

TEST_F(ShapeFrames, CopiesOfAPrefabDrawAsInstancesOfOneMesh) {
    AddCamera({0, 12, -12}, {0, 0, 0});
    for (int i = 0; i < 20; ++i) {
        GameObject* post = Instantiate("Models/Architecture/wall_post");
        ASSERT_TRUE(post);
        // A grid of 5 by 4, one unit apart: post 7 lands at x 7 % 5 - 2 = 0 and z 7 / 5 - 2 = -1.
        post->transform()->SetPosition(
            {static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i / 5) - 2.0f});
    }
    Frame();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().instances, 20);
}

TEST_F(ShapeFrames, FramesOfShapePrefabsAllocateNothingAfterWarmUp) {
    AddCamera({6, 8, 0}, {0, 0.8f, 0});
    for (const char* path : {"Models/Characters/hero", "Models/Characters/prisoner", "Models/Resources/tree",
                             "Models/Furniture/dinner_table", "Models/Architecture/spawner_mat"}) {
        ASSERT_TRUE(Instantiate(path)) << path;
    }
    // Two frames run before the counter exists, so buffers that grow on first use are not counted.
    Frame();
    Frame();
    AllocationCounter counter;
    // Calls the renderer directly and not through Frame(), so only the renderer's own allocations
    // are measured.
    for (int i = 0; i < 10; ++i)
        renderer->RenderFrame();
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
