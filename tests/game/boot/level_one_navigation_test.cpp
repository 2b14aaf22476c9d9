// Level 1's navigation mesh as the game builds it: loaded through the level manager, built over the
// next frames, with paths between reception, the cells, the dinner hall and the infirmary through their
// doors and never through a wall; a crate broken and a bed revealed change it, a gate opening lets
// paths through, and the level's unloading drops it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/mox_engine.h"
#include "game/construction/build_reveal.h"
#include "game/shell/game_layers.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_navigation.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/state_report.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/path_service.h"
#include "platform/physics/physics.h"
#include "platform/runtime/application.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

using namespace quarrow;
using platform::Navigation;
using platform::PathStatus;
using platform::Vector3;

namespace {

// Each test drives a real Application frame by frame at a fixed 1/60 s. The fixture attaches
// navigation to that application and LevelNavigation to a level manager, then LoadLevelOne runs
// frames until the default path service has a mesh. From there PathNow asks for paths and
// ClearanceAt measures how far a spot is from walkable ground, while ThroughAWall and
// ClosestApproach judge the points returned. World, resources, scenes and navigation are
// process-wide state, so CleanUp runs both before and after a test.
constexpr float kNavFrame = 1.0f / 60.0f;

// A spot in each room and the door it is entered by (the reception's is the gap in its north wall).
struct Room {
    const char* name;
    Vector3 inside;
    // Compared with paths in x and z only, so its height plays no part.
    Vector3 door;
};
// The order matters: the gate and unload tests take the reception as entry 0 and the cells as
// entry 1.
constexpr Room kRooms[] = {
    {"reception", Vector3(20.0f, 0.0f, 4.0f), Vector3(20.0f, 0.0f, 8.0f)},
    {"cells", Vector3(7.0f, 0.0f, 17.0f), Vector3(12.0f, 0.0f, 17.0f)},
    {"dinner hall", Vector3(33.0f, 0.0f, 19.0f), Vector3(28.0f, 0.0f, 17.0f)},
    {"infirmary", Vector3(20.0f, 0.0f, 27.5f), Vector3(20.0f, 0.0f, 24.0f)},
};

class LevelOneNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from nothing, whatever an earlier test in the same process left behind.
        CleanUp();
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
        GameLayers::Register();
        // Capturing starts before the application and the manager exist, so what they log during
        // set-up counts as well.
        problems.emplace(quarrow::test::LogCapture::Keep::Problems);
        app = std::make_unique<platform::Application>();
        platform::Navigation::Attach(*app);
        // Nothing else in the fixture advances scenes or tweens. These hooks tie both to
        // app->Frame, so a level load and a bed's scaling in progress only while a test runs
        // frames.
        app->AddHook(platform::FramePhase::BeforeUpdate, [] { platform::SceneManager::Update(); });
        app->AddHook(platform::FramePhase::AfterUpdate, [] {
            platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                     platform::Time::unscaledDeltaTime());
        });
        platform::GameObject* boot = platform::World::Current().CreateObject("Game");
        boot->AddComponent<LevelLoader>();
        manager = boot->AddComponent<LevelManager>();
        manager->levelsPreset = platform::Resources::Load<LevelsPreset>("Data/levels_preset");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a manager
        // that has no levels; TearDown still runs.
        ASSERT_NE(manager->levelsPreset.Get(), nullptr);
        // Attached before any level is asked for, so that the first load is already followed by a
        // mesh build.
        LevelNavigation::Attach(*manager);
    }
    void TearDown() override {
        // The application goes first, and with it the hooks that call into the managers CleanUp
        // resets. The capture ends next, so messages from the clean-up are not collected.
        app.reset();
        problems.reset();
        CleanUp();
        platform::Resources::SetRoot("");
    }
    static void CleanUp() {
        Navigation::DefaultService().Clear();
        Navigation::Clear();
        platform::SceneManager::Reset();
        moxwork::core::MoxEngine::Shutdown();
        platform::TweenManager::Current().KillAll();
        quarrow::test::CleanWorld();
        platform::Physics::ResetSettings();
    }
    // Loads level 1 and runs frames until its mesh serves.
    void LoadLevelOne() {
        manager->LoadLevel(0);
        // The cap of 300 frames is 5 s of game time; a mesh that never comes fails the assertion
        // below instead of hanging the run.
        for (int i = 0; i < 300 && !Ready(); ++i)
            app->Frame(kNavFrame);
        ASSERT_TRUE(Ready()) << problems->All();
    }
    static bool Ready() { return Navigation::DefaultService().navMesh() != nullptr; }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            app->Frame(kNavFrame);
    }
    // Waits out the settle delay, then allows a frame for each tile and two to spare: a mesh of 9
    // tiles gets kSettleFrames + 11 frames. It reads the tile count from the current mesh, so one
    // must be serving.
    void Settle() { Frames(Navigation::kSettleFrames + Navigation::navMesh()->tileCount() + 2); }

    struct Reply {
        PathStatus status = PathStatus::NoPath;
        std::vector<Vector3> points;
    };
    // The answer arrives in a callback on a later frame, so this runs up to three frames for it.
    // The shared optional keeps the callback's target alive even if it fires after this returns,
    // and tells "no answer yet" from an answer of NoPath. The points are copied so that they
    // outlast the callback.
    Reply PathNow(const Vector3& aFrom, const Vector3& aTo) {
        auto reply = std::make_shared<std::optional<Reply>>();
        platform::PathService::Current().RequestPath(
            aFrom, aTo, [reply](const platform::PathResult& aResult) {
                *reply = Reply{aResult.status, {aResult.points.begin(), aResult.points.end()}};
            });
        for (int i = 0; i < 3 && !reply->has_value(); ++i)
            app->Frame(kNavFrame);
        EXPECT_TRUE(reply->has_value());
        // An unanswered request has already failed the expectation above; the default Reply then
        // reads as NoPath with no points.
        return reply->value_or(Reply{});
    }
    // The first point along the path (sampled every 5 cm) where a wall is, or nothing.
    static std::optional<Vector3> ThroughAWall(const std::vector<Vector3>& aPath) {
        const platform::LayerMask walls(1 << GameLayers::kWalls);
        // Written as i + 1 < size() because size() - 1 would wrap around on an empty path. Paths
        // of no points or one have no segment and give nothing.
        for (size_t i = 0; i + 1 < aPath.size(); ++i) {
            const float length = glm::length(aPath[i + 1] - aPath[i]);
            // Rounded down, so steps can be slightly longer than 5 cm: 0.52 m gives 10 steps of
            // 5.2 cm. A segment under 5 cm would give 0, and the minimum of 1 avoids dividing by
            // zero while still testing both ends.
            const int steps = std::max(1, static_cast<int>(length / 0.05f));
            for (int s = 0; s <= steps; ++s) {
                const Vector3 p = aPath[i] + (aPath[i + 1] - aPath[i]) * (static_cast<float>(s) / steps);
                // Probed at a fixed height of 0.5 m whatever the path's own height, so the floor
                // is not touched. The radius makes passing within 10 cm of a wall count as a hit,
                // and trigger volumes do not.
                if (platform::Physics::CheckSphere(Vector3(p.x, 0.5f, p.z), 0.1f, walls,
                                                   platform::TriggerPolicy::Ignore)) {
                    return p;
                }
            }
        }
        return std::nullopt;
    }
    // The path's nearest approach to aPoint, in x and z.
    static float ClosestApproach(const std::vector<Vector3>& aPath, const Vector3& aPoint) {
        // A path with no segment keeps this huge value and so fails any "passes near the door"
        // check.
        float best = 1e9f;
        for (size_t i = 0; i + 1 < aPath.size(); ++i) {
            const Vector3 a(aPath[i].x, 0.0f, aPath[i].z), b(aPath[i + 1].x, 0.0f, aPath[i + 1].z);
            const Vector3 p(aPoint.x, 0.0f, aPoint.z);
            // Projects the point onto the segment and clamps it to the ends. From a (0, 0) to b
            // (4, 0) with p (1, 3), t is 4 / 16 = 0.25, the nearest point (1, 0) and the distance
            // 3. The 1e-6 floor keeps two equal points from dividing by zero.
            const float t =
                glm::clamp(glm::dot(p - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, glm::length(a + (b - a) * t - p));
        }
        return best;
    }
    // Horizontal distance from the point to the mesh's nearest spot: about 0 where one can walk,
    // larger inside an obstacle's cut-out, nothing if no spot is found. Needs a serving mesh.
    std::optional<float> ClearanceAt(const Vector3& aPoint) {
        Vector3 onMesh(0.0f);
        if (!Navigation::navMesh()->SamplePosition(aPoint, onMesh)) return std::nullopt;
        return glm::length(Vector3(onMesh.x - aPoint.x, 0.0f, onMesh.z - aPoint.z));
    }

    std::unique_ptr<platform::Application> app;
    std::optional<quarrow::test::LogCapture> problems;
    // Owned by the "Game" object in the world, so it is valid only until CleanUp.
    LevelManager* manager = nullptr;
};

TEST_F(LevelOneNavigation, TheMeshIsBuiltAfterTheLoadOverAFewFramesAndReported) {
    // A second capture, because the Info lines about the build are looked for here while the
    // fixture's own capture has to stay empty.
    quarrow::test::LogCapture log;
    manager->LoadLevel(0);
    int frames = 0;
    while (!Ready() && frames < 300) {
        app->Frame(kNavFrame);
        ++frames;
    }
    ASSERT_TRUE(Ready());
    EXPECT_GT(Navigation::lastBuildFrames(), 1) << "spread over frames";
    EXPECT_TRUE(log.Has("Navigation: mesh built in ", platform::LogLevel::Info)) << log.All();
    EXPECT_TRUE(log.Has("for Level_01_ColdCreek", platform::LogLevel::Info)) << log.All();

    platform::Json dump = platform::Json::object();
    platform::StateReport::AddTo(dump);
    const platform::Json& nav = dump["navigation"];
    EXPECT_EQ(nav["level"], "Level_01_ColdCreek");
    EXPECT_EQ(nav["ready"], true);
    EXPECT_EQ(nav["building"], false);
    EXPECT_GT(nav["polygons"].get<int>(), 20);
    EXPECT_EQ(nav["tiles"], nav["tileGrid"]) << "the area covers the prison and nothing else";
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(LevelOneNavigation, RoomsAreReachedThroughTheirDoorsNeverThroughWalls) {
    LoadLevelOne();
    for (const Room& from : kRooms) {
        for (const Room& to : kRooms) {
            // Compares addresses, leaving the 12 ordered pairs of four rooms; each route is thus
            // tried in both directions.
            if (&from == &to) continue;
            SCOPED_TRACE(std::string(from.name) + " to " + to.name);
            const Reply path = PathNow(from.inside, to.inside);
            // Has to be fatal: back() on the empty points of a failed path would be undefined.
            ASSERT_EQ(path.status, PathStatus::Found);
            EXPECT_NEAR(path.points.back().x, to.inside.x, 0.3f);
            EXPECT_NEAR(path.points.back().z, to.inside.z, 0.3f);
            const std::optional<Vector3> wall = ThroughAWall(path.points);
            // The message is evaluated only when the expectation fails, which is when wall holds a
            // point.
            EXPECT_FALSE(wall) << "through a wall at (" << wall->x << ", " << wall->z << ")";
            // The openings are 3 m wide and the door points are their centres, so a path hugging a
            // jamb is still up to 1.5 m away; 1.6 m lets it pass.
            EXPECT_LT(ClosestApproach(path.points, from.door), 1.6f) << "leaves by its door";
            EXPECT_LT(ClosestApproach(path.points, to.door), 1.6f) << "enters by its door";
        }
    }
}

TEST_F(LevelOneNavigation, ABrokenCrateFreesItsPlaceAndABoughtBedTakesOne) {
    LoadLevelOne();
    platform::GameObject* crate = platform::World::Current().Find("L1_Crate_1");
    ASSERT_NE(crate, nullptr);
    const Vector3 crateAt = crate->transform()->position();
    ASSERT_TRUE(ClearanceAt(crateAt));
    EXPECT_GT(*ClearanceAt(crateAt), 0.5f);
    auto* bed = platform::World::Current().Find("L1_Bed_H1")->GetComponent<BuildReveal>();
    ASSERT_NE(bed, nullptr);
    const Vector3 bedAt = bed->transform()->position();
    ASSERT_TRUE(ClearanceAt(bedAt));
    EXPECT_LT(*ClearanceAt(bedAt), 0.05f) << "not bought yet";

    // As the game breaks a crate (its last stage deactivates it) and reveals a bought bed (scaling in).
    crate->SetActive(false);
    bed->CallAction(nullptr, "Show", "");
    // One second for the bed to finish scaling in, before Settle starts counting.
    Frames(60);
    Settle();
    ASSERT_TRUE(ClearanceAt(crateAt));
    EXPECT_LT(*ClearanceAt(crateAt), 0.05f);
    ASSERT_TRUE(ClearanceAt(bedAt));
    EXPECT_GT(*ClearanceAt(bedAt), 0.4f);
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(LevelOneNavigation, AGateThatOpensLetsPathsThrough) {
    LoadLevelOne();
    // A blocking gate across the reception's way into the yard, as a level would author it: part of the
    // level when its mesh is built.
    platform::GameObject* stage = platform::World::Current().Find("Stage");
    platform::GameObject* gate = platform::Instantiate("World/Architecture/gate", stage->transform(), "Gate");
    ASSERT_NE(gate, nullptr);
    gate->transform()->SetLocalPosition(Vector3(20.0f, 0.0f, 8.0f));
    // Called by hand because the level's own load is over: the mesh is built again, this time with
    // the closed gate in place.
    LevelNavigation::LevelLoaded("Level_01_ColdCreek");
    // A mesh was already serving before this build, so the wait is on the build itself and not on
    // Ready().
    for (int i = 0; i < 300 && Navigation::IsBuilding(); ++i)
        Frames(1);
    const Vector3 reception = kRooms[0].inside;
    const Vector3 yard(20.0f, 0.0f, 14.0f);
    EXPECT_EQ(PathNow(reception, yard).status, PathStatus::NoPath);

    // The leaf slides 3 m along the wall over a second.
    platform::Transform* leaf = gate->transform()->Find("leaf");
    ASSERT_NE(leaf, nullptr);
    for (int i = 1; i <= 60; ++i) {
        // Moves a twentieth of a metre per frame: 1.5 m at i = 30 and 3 m at i = 60, the full
        // width of the opening.
        leaf->SetLocalPosition(Vector3(3.0f * static_cast<float>(i) / 60.0f, 0.0f, 0.0f));
        Frames(1);
    }
    // The leaf moved until a frame ago, and PathNow runs three frames at most, so the old mesh
    // still answers.
    EXPECT_EQ(PathNow(reception, yard).status, PathStatus::NoPath) << "rebuilt once it rests";
    Settle();
    const Reply open = PathNow(reception, yard);
    ASSERT_EQ(open.status, PathStatus::Found);
    EXPECT_FALSE(ThroughAWall(open.points));
}

TEST_F(LevelOneNavigation, UnloadingTheLevelDropsItsMesh) {
    LoadLevelOne();
    // Shows that something was watched, which gives the zero after unloading its meaning.
    EXPECT_GT(Navigation::watchedCount(), 0);
    bool unloaded = false;
    manager->OnUnloaded([&] { unloaded = true; })->UnloadLevel("Level_01_ColdCreek");
    for (int i = 0; i < 300 && !unloaded; ++i)
        Frames(1);
    ASSERT_TRUE(unloaded);
    EXPECT_EQ(Navigation::navMesh(), nullptr);
    EXPECT_EQ(Navigation::watchedCount(), 0);
    // With no mesh the request is still answered, and with a status of its own, distinct from the
    // NoPath of a blocked way.
    EXPECT_EQ(PathNow(kRooms[0].inside, kRooms[1].inside).status, PathStatus::NoNavMesh);
}

}  // namespace
