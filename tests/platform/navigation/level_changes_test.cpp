// The level's mesh follows the level: a gate that slides open or is disabled lets paths through once it
// has come to rest, a removed obstacle frees its place, furniture revealed later blocks, and the build
// itself is spread over frames (requests wait for it) with the old tiles serving while changes wait.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_area.h"
#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/path_service.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/application.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

using namespace platform;

namespace {

// Builds navigation meshes from a small yard of box colliders and checks how they follow later
// changes to those boxes. The fixture creates the yard, the build settings and an Application, and
// attaches Navigation to it; from then on tiles are rebuilt and path requests answered as
// Application frames run, so the tests count frames. Ask places a request, PathNow runs frames
// until it is answered, and Settle runs enough frames for a moved object. World, Navigation, the
// path service and the physics settings are shared by the whole process, which is why they are
// reset before and after each test.
void ResetNavigation() {
    Navigation::DefaultService().Clear();
    Navigation::DefaultService().SetMaxRequestsPerFrame(16);
    Navigation::Clear();
    ::quarrow::test::CleanWorld();
    Physics::ResetSettings();
}

// aPosition is the centre of the box, so a box stands on the floor when its y is half its height:
// the bed, 0.6 high, sits at 0.3. The object belongs to the World, and the returned pointer is
// good only until the object is destroyed or the World is reset.
GameObject* MakeBox(const char* aName, const Vector3& aPosition, const Vector3& aSize, int aLayer = 0) {
    GameObject* go = World::Current().CreateObject(aName);
    go->SetLayer(aLayer);
    go->transform()->SetPosition(aPosition);
    go->AddComponent<BoxCollider>()->SetSize(aSize);
    return go;
}

// A 24 x 24 m yard cut in two by a wall along x = 0 whose only opening (|z| < 1.5) a gate closes; a
// crate at (-6, -6); a bed at (6, 6) that is hidden when the level loads; a wide low table at (6, -6).
class LevelChanges : public ::testing::Test {
protected:
    static constexpr int kFurniture = 10;

    void SetUp() override {
        ResetNavigation();
        floor = MakeBox("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(24.0f, 1.0f, 24.0f));
        // Centred at -6.75 and 10.5 long, it runs from z = -12 to -1.5; its mirror image starts at
        // 1.5, and the 3 m gate fills the gap between them exactly.
        MakeBox("WallSouth", Vector3(0.0f, 1.0f, -6.75f), Vector3(0.4f, 2.0f, 10.5f));
        MakeBox("WallNorth", Vector3(0.0f, 1.0f, 6.75f), Vector3(0.4f, 2.0f, 10.5f));
        gate = MakeBox("Gate", Vector3(0.0f, 1.0f, 0.0f), Vector3(0.4f, 2.0f, 3.0f));
        crate = MakeBox("Crate", Vector3(-6.0f, 0.5f, -6.0f), Vector3(1.0f, 1.0f, 1.0f));
        bed = MakeBox("Bed", Vector3(6.0f, 0.3f, 6.0f), Vector3(1.0f, 0.6f, 2.0f), kFurniture);
        bed->SetActive(false);
        table = MakeBox("Table", Vector3(6.0f, 0.25f, -6.0f), Vector3(3.0f, 0.5f, 3.0f), kFurniture);
        settings.cellSize = 0.25f;
        settings.tileSize = 32;  // 8 m tiles: 3 x 3 over the yard
        settings.tilesPerFrame = 1;
        app = std::make_unique<Application>();
        Navigation::Attach(*app);
    }
    void TearDown() override {
        app.reset();
        ResetNavigation();
    }

    struct Reply {
        bool answered = false;
        PathStatus status = PathStatus::NoPath;
        std::vector<Vector3> points;
    };
    // The callback holds its own share of the Reply, so an answer that comes after the caller has
    // dropped the pointer still has somewhere valid to go. The points are copied, to outlive the
    // result.
    std::shared_ptr<Reply> Ask(const Vector3& aStart, const Vector3& aTarget) {
        auto reply = std::make_shared<Reply>();
        PathService::Current().RequestPath(aStart, aTarget, [reply](const PathResult& aResult) {
            reply->answered = true;
            reply->status = aResult.status;
            reply->points.assign(aResult.points.begin(), aResult.points.end());
        });
        return reply;
    }
    // The up to three frames it runs are ordinary ones and also count towards settling and
    // rebuilding.
    Reply PathNow(const Vector3& aStart, const Vector3& aTarget) {
        auto reply = Ask(aStart, aTarget);
        for (int i = 0; i < 3 && !reply->answered; ++i)
            app->Frame();
        EXPECT_TRUE(reply->answered);
        return *reply;
    }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            app->Frame();
    }
    // Enough frames for a change to settle and every tile it marked to be rebuilt.
    void Settle() { Frames(Navigation::kSettleFrames + Navigation::navMesh()->tileCount() + 1); }
    // How far the nearest walkable point lies from aPoint (in x and z), or nothing when none is near.
    std::optional<float> ClearanceAt(const Vector3& aPoint) {
        Vector3 onMesh(0.0f);
        if (!Navigation::navMesh()->SamplePosition(aPoint, onMesh)) return std::nullopt;
        return glm::length(Vector3(onMesh.x - aPoint.x, 0.0f, onMesh.z - aPoint.z));
    }

    const Vector3 west{-6.0f, 0.0f, 0.0f};
    const Vector3 east{6.0f, 0.0f, 0.0f};
    NavMeshSettings settings;
    std::unique_ptr<Application> app;
    GameObject* floor = nullptr;
    GameObject* gate = nullptr;
    GameObject* crate = nullptr;
    GameObject* bed = nullptr;
    GameObject* table = nullptr;
};

TEST_F(LevelChanges, TheBuildIsSpreadOverFramesAndRequestsWaitForIt) {
    ASSERT_TRUE(Navigation::BeginBuildFromLevel(settings, "Yard"));
    const int tiles = Navigation::navMesh()->tileCount();
    ASSERT_GT(tiles, 1);
    auto early = Ask(west, Vector3(-6.0f, 0.0f, 6.0f));
    int frames = 0;
    while (Navigation::IsBuilding() && frames < 100) {
        EXPECT_FALSE(early->answered) << "answered from a half-built mesh on frame " << frames;
        // Read before the frame runs: with nine tiles it goes 9, 8 and so on down to 1 in the last
        // round.
        EXPECT_EQ(Navigation::dirtyTileCount(), tiles - frames) << "one tile per frame";
        app->Frame();
        ++frames;
    }
    EXPECT_EQ(frames, tiles);
    EXPECT_EQ(Navigation::lastBuildFrames(), tiles);
    app->Frame();
    ASSERT_TRUE(early->answered);
    EXPECT_EQ(early->status, PathStatus::Found);
    EXPECT_EQ(Navigation::levelName(), "Yard");
}

TEST_F(LevelChanges, AGateThatSlidesOpenLetsPathsThroughOnceItRests) {
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    EXPECT_EQ(PathNow(west, east).status, PathStatus::NoPath) << "the gate closes the only opening";

    // Sliding 3 m along the wall, over several frames, into the northern wall.
    for (int step = 1; step <= 3; ++step) {
        // The last step puts the gate at z = 3, where it covers 1.5 to 4.5 and leaves the opening
        // free. The path stays blocked at first only because the gate has not rested long enough.
        gate->transform()->SetPosition(Vector3(0.0f, 1.0f, static_cast<float>(step)));
        app->Frame();
    }
    EXPECT_EQ(PathNow(west, east).status, PathStatus::NoPath) << "still moving: the old tiles serve";
    EXPECT_EQ(PathNow(west, Vector3(-6.0f, 0.0f, 6.0f)).status, PathStatus::Found)
        << "the rest of the mesh keeps serving meanwhile";
    Settle();
    const Reply through = PathNow(west, east);
    ASSERT_EQ(through.status, PathStatus::Found);
    // Where the path crosses the wall's line.
    bool inTheOpening = false;
    for (size_t i = 0; i + 1 < through.points.size(); ++i) {
        const Vector3 a = through.points[i], b = through.points[i + 1];
        // Segments that stay on one side of x = 0 are skipped; the rest have ends with different
        // x, so the division below cannot be by zero.
        if ((a.x < 0.0f) == (b.x < 0.0f)) continue;
        // Interpolates to x = 0: from (-2, 0) to (2, 1) in x and z, the share is 2 / 4 and z comes
        // out at 0.5.
        const float z = a.z + (b.z - a.z) * (-a.x / (b.x - a.x));
        inTheOpening = std::abs(z) < 1.5f;
    }
    EXPECT_TRUE(inTheOpening) << "through the opening the gate left";
    EXPECT_GT(Navigation::rebuiltTileCount(), 0);
    EXPECT_EQ(Navigation::dirtyTileCount(), 0);
}

struct GoneCase {
    const char* name;
    void (*remove)(GameObject& aGate);
};

// GoogleTest picks this overload up by its name and argument type and prints the case's name where
// it would otherwise dump the raw bytes of the struct.
void PrintTo(const GoneCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class GateGone : public LevelChanges, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GateGone, OpensTheWayAtOnce) {
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    ASSERT_EQ(PathNow(west, east).status, PathStatus::NoPath);
    GetParam().remove(*gate);
    // Gone, not moving: no settling, only the tiles it covered (two here, one per frame).
    Frames(3);
    EXPECT_EQ(PathNow(west, east).status, PathStatus::Found);
}

INSTANTIATE_TEST_SUITE_P(Ways, GateGone,
                         ::testing::Values(GoneCase{"ColliderDisabled",
                                                    [](GameObject& aGate) {
                                                        aGate.GetComponent<BoxCollider>()->SetEnabled(false);
                                                    }},
                                           GoneCase{"ObjectDeactivated",
                                                    [](GameObject& aGate) { aGate.SetActive(false); }},
                                           GoneCase{"ObjectDestroyed",
                                                    [](GameObject& aGate) {
                                                        Destroy(&aGate);
                                                        // Destroy leaves the removal for later; flushing
                                                        // carries it out now, so the next frame no longer
                                                        // finds the gate.
                                                        World::Current().FlushDestroyed();
                                                    }},
                                           GoneCase{"MadeATrigger",
                                                    [](GameObject& aGate) {
                                                        aGate.GetComponent<BoxCollider>()->SetIsTrigger(true);
                                                    }}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(LevelChanges, ABrokenCrateFreesItsPlaceAndARevealedBedTakesOne) {
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    const Vector3 crateAt(-6.0f, 0.0f, -6.0f);
    const Vector3 bedAt(6.0f, 0.0f, 6.0f);
    ASSERT_TRUE(ClearanceAt(crateAt));
    EXPECT_GT(*ClearanceAt(crateAt), 0.6f) << "half the crate and most of the agent's radius";
    ASSERT_TRUE(ClearanceAt(bedAt));
    EXPECT_LT(*ClearanceAt(bedAt), 0.05f) << "the hidden bed blocks nothing";

    crate->SetActive(false);
    // It was inactive during the build, so the mesh holds nothing of it until Settle has run.
    bed->SetActive(true);
    Settle();
    ASSERT_TRUE(ClearanceAt(crateAt));
    EXPECT_LT(*ClearanceAt(crateAt), 0.05f);
    ASSERT_TRUE(ClearanceAt(bedAt));
    EXPECT_GT(*ClearanceAt(bedAt), 0.6f);
}

TEST_F(LevelChanges, OnlyFloorsAreWalkedOn) {
    const Vector3 tableTop(6.0f, 0.6f, -6.0f);
    // Lower than the table's 0.5 m, so no path can step up from the floor and the top stays cut
    // off.
    settings.agentClimb = 0.2f;
    // From a height of 0.6, a reach of 0.3 up and down covers 0.3 to 0.9: the table top at 0.5 is
    // found, the floor at 0 is not.
    settings.searchExtents = Vector3(3.0f, 0.3f, 3.0f);
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    Vector3 onMesh(0.0f);
    ASSERT_TRUE(Navigation::navMesh()->SamplePosition(tableTop, onMesh));
    EXPECT_NEAR(onMesh.y, 0.5f, 0.15f) << "every surface walkable: the table's top is an island";

    settings.walkableLayers = LayerMask(1);  // Default: the floor, the walls, the crate
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    EXPECT_FALSE(Navigation::navMesh()->SamplePosition(tableTop, onMesh) && onMesh.y > 0.25f)
        << "the table only blocks";
}

TEST_F(LevelChanges, AnAreaNarrowsTheMesh) {
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    const int whole = Navigation::navMesh()->tileCount();
    GameObject* areaObject = World::Current().CreateObject("Area");
    areaObject->transform()->SetPosition(Vector3(-6.0f, 0.0f, 0.0f));
    auto* area = areaObject->AddComponent<NavMeshArea>();
    // Around x = -6 this covers x from -11 to -1 and z from -10 to 10. The target at (-6, 8) lies
    // inside and the one at (8, 8) outside, which is why the latter is reported as off the mesh
    // and not as unreachable.
    area->size = Vector3(10.0f, 4.0f, 20.0f);
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    EXPECT_LT(Navigation::navMesh()->tileCount(), whole);
    EXPECT_EQ(PathNow(west, Vector3(-6.0f, 0.0f, 8.0f)).status, PathStatus::Found);
    EXPECT_EQ(PathNow(west, Vector3(8.0f, 0.0f, 8.0f)).status, PathStatus::TargetOffMesh);

    // Without depth in z the area takes in no floor at all; the build fails and the message names
    // the area.
    area->size = Vector3(10.0f, 4.0f, 0.0f);
    quarrow::test::LogCapture log(quarrow::test::LogCapture::Keep::Problems);
    EXPECT_FALSE(Navigation::BuildFromLevel(settings));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("'Area' holds no walkable surface"), std::string::npos) << log.Texts()[0];
}

TEST_F(LevelChanges, ALevelWithoutGeometryIsNoErrorButOneWithoutFloorsIs) {
    settings.walkableLayers = LayerMask(1 << 20);  // no collider is on it
    {
        quarrow::test::LogCapture log(quarrow::test::LogCapture::Keep::Problems);
        EXPECT_FALSE(Navigation::BuildFromLevel(settings, "Yard"));
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_EQ(
            log.Texts()[0],
            "Navigation: no navigation mesh for Yard: nothing is walkable: no colliders on the walkable "
            "layers.");
    }
    // Now there are no colliders at all, where before there were some but none on a walkable
    // layer. Both builds return false; only the earlier one is reported as a problem. The
    // fixture's object pointers dangle from here on.
    World::Current().Reset();
    quarrow::test::LogCapture log(quarrow::test::LogCapture::Keep::Problems);
    EXPECT_FALSE(Navigation::BuildFromLevel(settings, "Shell"));
    EXPECT_TRUE(log.Texts().empty()) << "a level still to be built is no broken one";
    EXPECT_EQ(Navigation::navMesh(), nullptr);
}

TEST_F(LevelChanges, UnloadingForgetsTheLevel) {
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    EXPECT_GT(Navigation::watchedCount(), 0);
    // No frame runs between the request and Clear, so it is still waiting when the mesh goes; it
    // must be answered with NoNavMesh and not be forgotten.
    auto pending = Ask(west, east);
    Navigation::Clear();
    EXPECT_EQ(Navigation::watchedCount(), 0);
    EXPECT_EQ(Navigation::navMesh(), nullptr);
    // The level's objects go; nothing of them is read any more.
    World::Current().Reset();
    Frames(2);
    ASSERT_TRUE(pending->answered);
    EXPECT_EQ(pending->status, PathStatus::NoNavMesh);
}

TEST_F(LevelChanges, AStillLevelCostsNoAllocationPerFrame) {
    ASSERT_TRUE(Navigation::BuildFromLevel(settings));
    // What is allocated once after a build is done within these frames, so the counter sees only a
    // level at rest.
    Frames(3);
    quarrow::test::AllocationCounter counter;
    Frames(30);
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
