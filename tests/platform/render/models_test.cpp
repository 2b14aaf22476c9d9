// The game's models (assets/Models): every prefab loads cleanly and draws, stays within the look's
// triangle budget, keeps the rig's joints and part names, the pivots things are carried by, and a few
// of them look like their golden pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/mesh/mesh.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/model_preview.h"
#include "platform/render/render_mesh.h"
#include "platform/render/shape_renderer.h"
#include "tests/platform/render/model_test_support.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// Every prefab under assets/Models, by resource path.
std::vector<std::string> ModelPaths() {
    const std::filesystem::path root = std::filesystem::path(QUARROW_SOURCE_DIR) / "assets";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Models")) {
        // Taken relative to assets and written with forward slashes, the path has the form that
        // Instantiate expects on every platform.
        const std::string file = entry.path().lexically_relative(root).generic_string();
        const std::string suffix = ".prefab.json";
        // Other files in the folders are passed over. Models/Characters/hero.prefab.json, for
        // example, becomes Models/Characters/hero.
        if (file.size() > suffix.size() && file.ends_with(suffix))
            paths.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // Directory iteration has no specified order; sorting makes the tests visit the models in the
    // same order everywhere.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Triangles of every shape of the model, shown or not (hidden cuffs, the axe at scale 0 included).
size_t AllTriangles(GameObject& aRoot) {
    std::vector<ShapeRenderer*> shapes;
    // The second argument asks for inactive objects too, so a hidden part cannot slip past the
    // budget.
    aRoot.GetComponentsInChildren<ShapeRenderer>(shapes, true);
    size_t n = 0;
    for (ShapeRenderer* s : shapes) {
        // A renderer that has not built its mesh yet, such as one on an inactive object, is built
        // here so that its triangles can be counted.
        if (!s->mesh()) s->Rebuild();
        n += s->triangleCount();
    }
    return n;
}

// The look's budgets by model.
const std::map<std::string, size_t>& NamedBudgets() {
    // Upper limits in triangles, with the limit itself allowed. Each key must be the path of an
    // existing prefab, which EveryModelWithABudgetKeepsIt checks, so renaming a model means
    // changing its entry here.
    static const std::map<std::string, size_t> budgets = {
        {"Models/Characters/hero", 1300},
        {"Models/Characters/prisoner", 1200},
        {"Models/Things/cash", 40},
        {"Models/Things/bp_cash", 40},
        {"Models/Resources/tree", 350},
        {"Models/Resources/rock", 330},
        {"Models/Resources/crate", 220},
        {"Models/Resources/supply_crate", 220},
        {"Models/Furniture/cell_bed", 320},
        {"Models/Furniture/hospital_bed", 320},
        {"Models/Furniture/dinner_table", 700},
        {"Models/Furniture/hat_rack", 900},
        {"Models/Furniture/stove", 900},
        {"Models/Furniture/hatch_stove", 900},
        {"Models/Furniture/pharmacy", 900},
        {"Models/Architecture/goal_tower", 600},
    };
    return budgets;
}

// Things that are carried, flown or picked up get 200 (cash 40); 0 for models without a budget.
size_t BudgetOf(const std::string& aPath) {
    // The named budgets come first because the folder rule below would otherwise give
    // Models/Things/cash 200 instead of its 40.
    if (auto it = NamedBudgets().find(aPath); it != NamedBudgets().end()) return it->second;
    if (aPath.starts_with("Models/Things/") || aPath == "Models/Characters/hat") return 200;
    return 0;
}

// GoogleTest constructs the fixture before SetUp and destroys it after TearDown. The asset root is
// therefore set before a test loads anything, and the scene is cleaned before GameAssets unloads
// the resources its objects came from.
class Models : public ::testing::Test {
protected:
    void SetUp() override { CleanScene(); }
    void TearDown() override { CleanScene(); }
    GameAssets assets;
};

TEST_F(Models, EveryPrefabLoadsWithoutAMistakeAndDraws) {
    const std::vector<std::string> paths = ModelPaths();
    // Guards against a run that finds few or no prefabs, in which case the loop below would pass
    // without testing much.
    ASSERT_GE(paths.size(), 50u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // The count is taken afresh for each prefab and compared after loading, so only messages
        // from this one fail it and the failure is reported under its own path.
        const int problems = log::Count(LogLevel::Warning) + log::Count(LogLevel::Error);
        GameObject* model = Instantiate(path);
        ASSERT_TRUE(model);
        EXPECT_EQ(log::Count(LogLevel::Warning) + log::Count(LogLevel::Error), problems);
        EXPECT_GT(ModelPreview::TriangleCount(*model), 0u);
        std::vector<ShapeRenderer*> shapes;
        // Unlike AllTriangles, this asks for active renderers only and builds nothing itself:
        // instantiating must already have given each of them a mesh.
        model->GetComponentsInChildren<ShapeRenderer>(shapes);
        for (const ShapeRenderer* s : shapes)
            EXPECT_TRUE(s->mesh()) << "an active shape renderer without a mesh on "
                                   << s->gameObject()->name();
    }
}

TEST_F(Models, EveryModelWithABudgetKeepsIt) {
    const std::vector<std::string> paths = ModelPaths();
    // Without this check a renamed prefab would simply drop out of its named budget, and the loop
    // below would pass it over or hold it to the looser limit for things.
    for (const auto& [path, budget] : NamedBudgets())
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path << " is missing";
    for (const std::string& path : paths) {
        const size_t budget = BudgetOf(path);
        if (budget == 0) continue;
        GameObject* model = Instantiate(path);
        ASSERT_TRUE(model) << path;
        EXPECT_LE(AllTriangles(*model), budget) << path;
    }
}

// Joints of the rig (local positions) that both characters share, so one set of clips moves both.
const std::vector<std::pair<const char*, Vector3>>& RigJoints() {
    // Each position is relative to the parent joint, so heights add up along a path: hips 0.62,
    // torso 0.04 and head 0.46 put the neck at 1.12. Left parts have negative x and right parts
    // mirror them. Moving a joint here means moving it in both character prefabs.
    static const std::vector<std::pair<const char*, Vector3>> joints = {
        {"hips", {0, 0.62f, 0}},
        {"hips/torso", {0, 0.04f, 0}},
        {"hips/torso/head", {0, 0.46f, 0}},
        {"hips/torso/head/eyeL", {-0.075f, 0.25f, 0.2f}},
        {"hips/torso/head/eyeR", {0.075f, 0.25f, 0.2f}},
        {"hips/torso/armL", {-0.27f, 0.42f, 0}},
        {"hips/torso/armR", {0.27f, 0.42f, 0}},
        {"hips/torso/armL/forearmL", {0, -0.24f, 0}},
        {"hips/torso/armR/forearmR", {0, -0.24f, 0}},
        {"hips/torso/armL/forearmL/handL", {0, -0.24f, 0}},
        {"hips/torso/armR/forearmR/handR", {0, -0.24f, 0}},
        {"hips/legL", {-0.1f, -0.02f, 0}},
        {"hips/legR", {0.1f, -0.02f, 0}},
        {"hips/legL/shinL", {0, -0.29f, 0}},
        {"hips/legR/shinR", {0, -0.29f, 0}},
        {"hips/legL/shinL/shoe", {0, -0.27f, 0.03f}},
        {"hips/legR/shinR/shoe", {0, -0.27f, 0.03f}},
    };
    return joints;
}

TEST_F(Models, HeroAndPrisonerStandOnOneRig) {
    for (const char* path : {"Models/Characters/hero", "Models/Characters/prisoner"}) {
        SCOPED_TRACE(path);
        GameObject* model = Instantiate(path);
        ASSERT_TRUE(model);
        // Local positions are compared rather than world ones, so a wrong joint is reported itself
        // and does not drag all the joints below it into the failure.
        for (const auto& [joint, position] : RigJoints()) {
            const Transform* t = model->transform()->Find(joint);
            ASSERT_TRUE(t) << joint;
            EXPECT_NEAR(glm::distance(t->localPosition(), position), 0.0f, 1e-5f) << joint;
        }
        // Soles on the floor, the neck at 1.12, the head's top at 1.56.
        const Aabb bounds = ModelPreview::Bounds(*model);
        EXPECT_NEAR(bounds.min.y, 0.0f, 0.005f);
        EXPECT_NEAR(model->transform()->Find("hips/torso/head")->position().y, 1.12f, 1e-5f);
        // The top of the eye is the neck at 1.12, plus the eye's local height 0.25, plus 0.028
        // from its centre to its top, 1.398 in all.
        EXPECT_NEAR(
            ModelPreview::Bounds(*model->transform()->Find("hips/torso/head/eyeL")->gameObject()).max.y,
            1.12f + 0.25f + 0.028f, 0.002f);
        EXPECT_TRUE(model->GetComponent<BlobShadow>());
    }
    GameObject* hero = Instantiate("Models/Characters/hero");
    // These are looked up on the hero alone; the prisoner has its own list below. The paths are
    // the contract: renaming a part or moving it to another parent breaks the lookup.
    for (const char* slot :
         {"hips/torso/head/cap", "hips/torso/pack", "hips/torso/container0", "hips/torso/container1",
          "hips/torso/container2", "hips/torso/armR/forearmR/axe"}) {
        EXPECT_TRUE(hero->transform()->Find(slot)) << slot;
    }
    // The axe is hidden by scale 0 and not by being inactive, so it is found, and counted by
    // AllTriangles, like any other part.
    EXPECT_EQ(hero->transform()->Find("hips/torso/armR/forearmR/axe")->localScale(), Vector3(0.0f));
    GameObject* prisoner = Instantiate("Models/Characters/prisoner");
    for (const char* slot :
         {"hips/torso/head/hair", "hips/torso/head/hatModel", "hips/torso/armL/forearmL/cuffLeft",
          "hips/torso/armR/forearmR/cuffRight", "cuffCenter"}) {
        EXPECT_TRUE(prisoner->transform()->Find(slot)) << slot;
    }
    // The centre cuff is hidden the other way, by an inactive object, and Find must still return
    // it.
    EXPECT_FALSE(prisoner->transform()->Find("cuffCenter")->gameObject()->activeSelf());
}

TEST_F(Models, CarriedThingsShareOneMeshPivotedForEachUse) {
    // Each thing has two prefabs, the plain name and one with the prefix bp_. A thing of height h
    // should span -h/2 to h/2 in the first and 0 to h in the second.
    for (const char* thing : {"cash", "wood", "stone", "hat", "plate", "tablet"}) {
        SCOPED_TRACE(thing);
        GameObject* centred = Instantiate(std::string("Models/Things/") + thing);
        GameObject* stacked = Instantiate(std::string("Models/Things/bp_") + thing);
        ASSERT_TRUE(centred && stacked);
        const Aabb c = ModelPreview::Bounds(*centred);
        const Aabb s = ModelPreview::Bounds(*stacked);
        EXPECT_NEAR(c.Center().y, 0.0f, 0.01f) << "flying and picked up: pivot at the centre";
        EXPECT_NEAR(s.min.y, 0.0f, 0.01f) << "in a stack: pivot at the bottom";
        // Equal heights show that the two prefabs differ in where the pivot sits and not in size.
        EXPECT_NEAR(s.max.y - s.min.y, c.max.y - c.min.y, 1e-4f);
        // Compares the mesh objects themselves, not their contents: two equal but separately built
        // meshes would fail. The pivot must therefore come from the transforms, since baking it
        // into the vertices would need a second mesh.
        EXPECT_EQ(centred->GetComponentInChildren<ShapeRenderer>()->mesh(),
                  stacked->GetComponentInChildren<ShapeRenderer>()->mesh());
    }
    // The carried hat is the prisoner's own, at scale 0.8.
    GameObject* worn = Instantiate("Models/Characters/prisoner");
    GameObject* carried = Instantiate("Models/Things/bp_hat");
    // The smaller size of the carried hat has to come from a transform as well, or the two could
    // not share a mesh.
    EXPECT_EQ(worn->transform()->Find("hips/torso/head/hatModel")->GetComponent<ShapeRenderer>()->mesh(),
              carried->GetComponentInChildren<ShapeRenderer>()->mesh());
}

TEST_F(Models, DamageStagesFindTheirPiecesAndRisersFitTheirPit) {
    // The paths by which pieces are looked up, relative to the model's root. A slash steps down to
    // a child, so Crown/LeafLow must stay under Crown for it to move along when Crown is moved.
    const std::map<std::string, std::vector<const char*>> pieces = {
        {"Models/Resources/tree", {"Trunk", "Crown", "Crown/LeafLow", "Crown/LeafMid", "Crown/LeafTop"}},
        {"Models/Resources/rock", {"Core", "ChunkA", "ChunkB", "ChunkC"}},
        {"Models/Resources/crate", {"Body", "Lid"}},
        {"Models/Resources/supply_crate", {"Body", "Lid"}},
        {"Models/Furniture/cell_bed", {"model", "model/mattress"}},
        {"Models/Furniture/hospital_bed", {"model", "model/mattress", "sleepPoint"}},
        {"Models/Architecture/door", {"model"}},
        {"Models/Architecture/gate", {"leaf"}},
    };
    for (const auto& [path, names] : pieces) {
        GameObject* model = Instantiate(path);
        ASSERT_TRUE(model) << path;
        for (const char* name : names)
            EXPECT_TRUE(model->transform()->Find(name)) << path << ": " << name;
    }
    // A piece sunk to local y -3 is under the floor.
    GameObject* tree = Instantiate("Models/Resources/tree");
    // The two upper leaves are sunk within Crown first and Crown is sunk after them, so they end
    // up about 6 below the floor. LeafLow is moved by Crown alone, which makes it the piece that
    // decides whether 3 units are enough.
    for (const char* piece : {"Crown/LeafTop", "Crown/LeafMid"})
        tree->transform()->Find(piece)->SetLocalPosition({0.0f, -3.0f, 0.0f});
    tree->transform()->Find("Crown")->SetLocalPosition({0.0f, -3.0f, 0.0f});
    EXPECT_LT(ModelPreview::Bounds(*tree->transform()->Find("Crown")->gameObject()).max.y, 0.0f);
    // The supply crate is the crate recoloured.
    GameObject* supply = Instantiate("Models/Resources/supply_crate");
    // Both shapes are turned into meshes and compared by content, so a difference in size,
    // rounding or colour that reaches the mesh fails the test.
    EXPECT_EQ(
        mesh::MakeShape(supply->transform()->Find("Body")->GetComponent<ShapeRenderer>()->shape()->shape),
        mesh::MakeShape(mesh::RoundedBoxShape{{0.9f, 0.72f, 0.9f}, 0.03f, 1, mesh::HexColor(0x7A8F3E)}));

    // These models must stay lower than 3.9 from floor to top. The goal tower comes closest to its
    // checked height of 3.87, leaving 0.03 to spare.
    for (const char* riser : {"Models/Furniture/stove", "Models/Furniture/hatch_stove",
                              "Models/Furniture/pharmacy", "Models/Architecture/goal_tower"}) {
        GameObject* model = Instantiate(riser);
        EXPECT_LT(ModelPreview::Bounds(*model).max.y, 3.9f) << riser;
    }
    EXPECT_NEAR(ModelPreview::Bounds(*Instantiate("Models/Architecture/goal_tower")).max.y, 3.87f, 1e-4f);
}

TEST_F(Models, AnOverrideChangesOneFieldOfANestedShape) {
    // Taken before compiling, so a complaint about the JSON text counts as well as one made while
    // instantiating.
    const int problems = log::Count(LogLevel::Warning) + log::Count(LogLevel::Error);
    // In the overrides "/" is the root of the nested prefab and "/eyeL" a child of it. Each names
    // only the fields it changes, and the checks below make sure that the rest is merged in from
    // the prefab and not reset to defaults.
    std::unique_ptr<Prefab> prefab = Resources::CompilePrefabText("Test/big_head", R"({
        "name": "BigHead",
        "children": [{
            "prefab": "Models/Characters/Rig/head",
            "overrides": {
                "/": { "ShapeRenderer": { "shape": { "radius": 0.3 } } },
                "/eyeL": { "ShapeRenderer": { "material": { "lit": false } } }
            }
        }]
    })");
    ASSERT_TRUE(prefab);
    GameObject* model = Instantiate(*prefab);
    ASSERT_TRUE(model);
    EXPECT_EQ(log::Count(LogLevel::Warning) + log::Count(LogLevel::Error), problems);
    // The JSON gives the child no name, so it is found under the one the nested prefab brings,
    // head.
    const auto* head = model->transform()->Find("head")->GetComponent<ShapeRenderer>();
    // std::get throws if the shape is of another kind, so this also proves that overriding the
    // radius left the shape a sphere.
    const auto& sphere = std::get<mesh::SphereShape>(head->shape()->shape);
    EXPECT_FLOAT_EQ(sphere.radius, 0.3f);
    EXPECT_EQ(sphere.color, mesh::HexColor(0xF2C39B)) << "the other fields stay the prefab's";
    EXPECT_EQ(sphere.segments, 10);
    EXPECT_FALSE(model->transform()->Find("head/eyeL")->GetComponent<ShapeRenderer>()->material()->lit);
    // The right eye has no override and serves as the control: it must still be lit.
    EXPECT_TRUE(model->transform()->Find("head/eyeR")->GetComponent<ShapeRenderer>()->material()->lit);
}

// A few models drawn small under the game's camera and lighting.
class ModelGoldens : public RenderTest {
protected:
    // The size is set in the constructor because GoogleTest runs that before SetUp, so it holds by
    // the time the fixture prepares its frame. The goldens have this size too, so changing it
    // means writing them afresh.
    ModelGoldens() {
        frameWidth = 160;
        frameHeight = 200;
    }
    GameAssets assets;

    // Places one model at the given yaw, stages it and returns the rendered frame. It does not
    // clear the scene, which is left to the caller.
    Image Picture(const char* aPath, float aYaw) {
        GameObject* model = Instantiate(aPath);
        EXPECT_TRUE(model) << aPath;
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a
        // failed load is recorded by EXPECT and answered with an empty image instead of a null
        // dereference.
        if (!model) return {};
        model->transform()->SetLocalEulerAngles({0.0f, aYaw, 0.0f});
        // The model is turned first so that it is staged in its final pose. The aspect is that of
        // the frame, 160 / 200 = 0.8, and the cast keeps the division from being done in integers,
        // which would give 0.
        ModelPreview::Stage(*model, static_cast<float>(frameWidth) / static_cast<float>(frameHeight));
        return Frame();
    }
};

TEST_F(ModelGoldens, ThePrefabsLookAsTheyDid) {
    const std::vector<std::pair<const char*, float>> models = {
        {"Models/Characters/hero", 60.0f},         {"Models/Characters/prisoner", 60.0f},
        {"Models/Resources/supply_crate", 30.0f},  {"Models/Furniture/dinner_table", 30.0f},
        {"Models/Architecture/goal_tower", 30.0f},
    };
    for (const auto& [path, yaw] : models) {
        SCOPED_TRACE(path);
        // Needed on each pass, not just once per test: otherwise the previous model would still
        // stand in the next picture.
        CleanScene();
        const Image picture = Picture(path, yaw);
        // The last part of the path names the golden, so Models/Characters/hero is compared with
        // hero.png. Models added here need distinct last parts, even when they lie in different
        // folders.
        ExpectModelGolden(picture, std::filesystem::path(path).filename().string());
    }
}

}  // namespace
