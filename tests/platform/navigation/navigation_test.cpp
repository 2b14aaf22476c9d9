// Path finding on a navigation mesh built from a loaded level: paths around obstacles delivered on a
// later frame, errors for what cannot be reached, cancelling, the seeker, the per-frame budget.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/seeker.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/application.h"
#include "platform/runtime/runtime.h"
#include "tests/support/clean_world.h"
#include "tests/support/log_capture.h"

using namespace platform;

namespace {

// The path service, the mesh, the scene and the physics settings are reached through static calls
// and outlive a test, so this runs both before and after each one.
void Clean() {
    Navigation::DefaultService().Clear();
    // Puts back the budget that the burst test lowers to 4.
    Navigation::DefaultService().SetMaxRequestsPerFrame(16);
    Navigation::Clear();
    SceneManager::Reset();
    ::quarrow::test::CleanWorld();
    Physics::ResetSettings();
}

// The test level: a floor with a wall across its middle (x -0.5..0.5, z -6..6), a closed pen around
// (7, 7), a trigger zone around (-5, 5) and a kinematic crate at (-5, -5).
class NavigationTest : public ::testing::Test {
protected:
    // The order matters: the level is looked up under the root set just before, and the mesh is
    // built from the objects the level created. A failed ASSERT here skips the test body, while
    // TearDown still runs.
    void SetUp() override {
        Clean();
        Resources::SetRoot(QUARROW_TEST_DATA "/physics");
        ASSERT_NE(SceneManager::LoadScene("Scenes/NavLevel"), nullptr);
        ApplicationSettings settings;
        settings.fixedFrameTime = 1.0f / 30.0f;
        app = std::make_unique<Application>(settings);
        Navigation::Attach(*app);
        ASSERT_TRUE(Navigation::BuildFromLevel());
    }
    // Undoes SetUp backwards: the application goes first, then the scene and the navigation state,
    // and the assets only after the objects that use them.
    void TearDown() override {
        app.reset();
        Clean();
        Resources::UnloadAll();
        Resources::SetRoot("");
    }

    // Requests a path and runs frames until it is answered (at most a few).
    struct Answer {
        bool answered = false;
        // The starting value is also a real outcome, so it means nothing until answered is true.
        PathStatus status = PathStatus::NoPath;
        std::vector<Vector3> points;
        int64_t frame = -1;
    };
    // The callback holds its own shared pointer, so the Answer stays alive for a reply that comes
    // after the caller has let go of it.
    std::shared_ptr<Answer> Request(const Vector3& aStart, const Vector3& aTarget) {
        auto answer = std::make_shared<Answer>();
        PathService::Current().RequestPath(aStart, aTarget, [answer](const PathResult& aResult) {
            answer->answered = true;
            answer->status = aResult.status;
            // The points are copied out, so the test can read them after the callback has returned
            // and the result is gone.
            answer->points.assign(aResult.points.begin(), aResult.points.end());
            answer->frame = Time::frameCount();
        });
        return answer;
    }
    // Stops after three frames so that a lost request fails the test instead of hanging it. EXPECT
    // is used because ASSERT cannot return from a function with a value.
    Answer FindPath(const Vector3& aStart, const Vector3& aTarget) {
        auto answer = Request(aStart, aTarget);
        for (int i = 0; i < 3 && !answer->answered; ++i)
            app->Frame();
        EXPECT_TRUE(answer->answered);
        return *answer;
    }

    std::unique_ptr<Application> app;
};

// True when any point of the segment lies inside the box (in x and z).
bool Crosses(const Vector3& aA, const Vector3& aB, const Vector2& aMin, const Vector2& aMax) {
    // Tests 101 evenly spaced points, ends included. On a segment 10 long they lie 0.1 apart, fine
    // enough for a wall 1 thick. The comparisons are strict, so a path that only touches the
    // wall's face does not count, and the y of the two corners stands for z.
    for (int i = 0; i <= 100; ++i) {
        const Vector3 p = aA + (aB - aA) * (static_cast<float>(i) / 100.0f);
        if (p.x > aMin.x && p.x < aMax.x && p.z > aMin.y && p.z < aMax.y) return true;
    }
    return false;
}

TEST_F(NavigationTest, ThePathGoesAroundTheWallAndArrivesOnALaterFrame) {
    app->Frame();
    const int64_t asked = Time::frameCount();
    auto answer = Request(Vector3(-5.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(answer->answered) << "never inside the request";
    // Runs the service by hand while the frame count is still the one of the request, to show that
    // the delay depends on the frame and not on who calls ProcessRequests.
    PathService::Current().ProcessRequests();
    EXPECT_FALSE(answer->answered) << "not on the frame it was asked either";
    app->Frame();
    ASSERT_TRUE(answer->answered);
    EXPECT_GT(answer->frame, asked);
    ASSERT_EQ(answer->status, PathStatus::Found);

    const std::vector<Vector3>& path = answer->points;
    // Start and target lie on either side of the wall at z 0, so a valid path needs at least one
    // turning point between its two ends.
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.front().x, -5.0f, 0.2f);
    EXPECT_NEAR(path.front().z, 0.0f, 0.2f);
    EXPECT_NEAR(path.back().x, 5.0f, 0.2f);
    EXPECT_NEAR(path.back().z, 0.0f, 0.2f);
    bool aroundAnEnd = false;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // path.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_FALSE(Crosses(path[i], path[i + 1], Vector2(-0.5f, -6.0f), Vector2(0.5f, 6.0f)))
            << "segment " << i << " cuts through the wall";
        EXPECT_NEAR(path[i].y, 0.0f, 0.3f) << "on the floor";
    }
    // The wall ends at z -6 and 6 and both ways round are equally long, so either end is accepted.
    for (const Vector3& p : path)
        aroundAnEnd = aroundAnEnd || std::abs(p.z) > 6.0f;
    EXPECT_TRUE(aroundAnEnd);
}

struct ErrorCase {
    // Also becomes part of the test's name through the generator below, so it must be unique and
    // made of letters and digits.
    const char* name;
    Vector3 start;
    Vector3 target;
    PathStatus expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ErrorCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class NavigationErrorTest : public NavigationTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(NavigationErrorTest, AnswersWithAnError) {
    const Answer answer = FindPath(GetParam().start, GetParam().target);
    EXPECT_EQ(answer.status, GetParam().expected);
    EXPECT_TRUE(answer.points.empty());
}

// The pen is tried in both directions; its inside is on the mesh but not connected, which gives
// NoPath and not an off-mesh status. StartOffTheMesh lies straight above walkable floor, so its
// height of 20 alone must rule it out.
INSTANTIATE_TEST_SUITE_P(
    Errors, NavigationErrorTest,
    ::testing::Values(
        ErrorCase{"InsideTheClosedPen", Vector3(-5, 0, 0), Vector3(7, 0, 7), PathStatus::NoPath},
        ErrorCase{"OutOfThePen", Vector3(7, 0, 7), Vector3(-5, 0, 0), PathStatus::NoPath},
        ErrorCase{"TargetOffTheMesh", Vector3(-5, 0, 0), Vector3(40, 0, 40), PathStatus::TargetOffMesh},
        ErrorCase{"StartOffTheMesh", Vector3(-5, 20, 0), Vector3(-5, 0, 3), PathStatus::StartOffMesh}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Both routes run through the middle of an object: z 2 to 8 past the zone at z 5, and x -7 to -3
// past the crate at x -5. Two points mean start and target only, with no detour.
TEST_F(NavigationTest, TriggersAndBodiesDoNotBlock) {
    const Answer throughZone = FindPath(Vector3(-5.0f, 0.0f, 2.0f), Vector3(-5.0f, 0.0f, 8.0f));
    ASSERT_EQ(throughZone.status, PathStatus::Found);
    EXPECT_EQ(throughZone.points.size(), 2u) << "straight through the trigger zone";
    const Answer throughCrate = FindPath(Vector3(-7.0f, 0.0f, -5.0f), Vector3(-3.0f, 0.0f, -5.0f));
    ASSERT_EQ(throughCrate.status, PathStatus::Found);
    EXPECT_EQ(throughCrate.points.size(), 2u) << "a body is no level geometry";
    // A path to where one already stands succeeds and still has a point, so a caller may read the
    // first one.
    const Answer here = FindPath(Vector3(-5.0f, 0.0f, 0.0f), Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(here.status, PathStatus::Found);
    EXPECT_FALSE(here.points.empty());
}

TEST_F(NavigationTest, CancelledRequestsAreNeverAnswered) {
    auto answer = std::make_shared<bool>(false);
    const PathRequestId id = PathService::Current().RequestPath(
        Vector3(-5, 0, 0), Vector3(5, 0, 0), [answer](const PathResult&) { *answer = true; });
    EXPECT_EQ(PathService::Current().pendingCount(), 1);
    EXPECT_TRUE(PathService::Current().Cancel(id));
    // The second call returns false because the id is no longer pending.
    EXPECT_FALSE(PathService::Current().Cancel(id));
    EXPECT_EQ(PathService::Current().pendingCount(), 0);
    // An answer needs a later frame, so frames must run before silence proves anything.
    app->Frame();
    app->Frame();
    EXPECT_FALSE(*answer);
}

// With 4 answers a frame, the ten requests are served as 4, 4 and 2 over three frames. Each
// callback records its own index, so the final list checks the order as well as the number.
TEST_F(NavigationTest, ABurstOfRequestsSpreadsOverFramesInOrder) {
    Navigation::DefaultService().SetMaxRequestsPerFrame(4);
    std::vector<int> order;
    for (int i = 0; i < 10; ++i) {
        PathService::Current().RequestPath(Vector3(-5, 0, 0), Vector3(-5, 0, static_cast<float>(i % 5)),
                                           [&order, i](const PathResult&) { order.push_back(i); });
    }
    app->Frame();
    EXPECT_EQ(order.size(), 4u);
    app->Frame();
    app->Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// A missing mesh does not stop the callback from running: the request is accepted and answered on
// the next frame with its own status, and the text names the call that builds a mesh.
TEST_F(NavigationTest, WithoutAMeshEveryRequestFails) {
    Navigation::Clear();
    auto answer = Request(Vector3(-5, 0, 0), Vector3(5, 0, 0));
    std::string error;
    PathService::Current().RequestPath(Vector3(0), Vector3(1), [&error](const PathResult& aResult) {
        error = std::string(aResult.error());
    });
    app->Frame();
    EXPECT_EQ(answer->status, PathStatus::NoNavMesh);
    EXPECT_NE(error.find("Navigation::BuildFromLevel"), std::string::npos) << error;
}

TEST_F(NavigationTest, TheBuildIsTimedAndLogged) {
    // Created after SetUp has already built once, so it holds only the line of the build below.
    quarrow::test::LogCapture log;
    ASSERT_TRUE(Navigation::BuildFromLevel());
    const std::vector<std::string> lines = log.Texts();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test that leaves the measured time open.
    EXPECT_EQ(lines[0].rfind("Navigation: mesh built in ", 0), 0u) << lines[0];
    EXPECT_GT(Navigation::lastBuildMilliseconds(), 0.0);
    EXPECT_GT(Navigation::navMesh()->polygonCount(), 4);
    Vector3 onMesh;
    EXPECT_TRUE(Navigation::navMesh()->SamplePosition(Vector3(-5.0f, 0.5f, 0.0f), onMesh));
    EXPECT_NEAR(onMesh.y, 0.0f, 0.3f);
    // The probe is in the middle of the wall. Sampling may still succeed by moving to floor
    // nearby, so only a result with x between -0.5 and 0.5 counts as a failure.
    EXPECT_FALSE(Navigation::navMesh()->SamplePosition(Vector3(0.0f, 0.5f, 0.0f), onMesh) &&
                 onMesh.x > -0.5f && onMesh.x < 0.5f)
        << "nothing walkable inside the wall";
}

TEST_F(NavigationTest, ALevelWithoutGeometryBuildsNothing) {
    // Empties the world that SetUp filled, so the builder finds no colliders to work from.
    World::Current().Reset();
    EXPECT_FALSE(Navigation::BuildFromLevel());
    NavMeshSettings tall;
    // Asks the lower-level builder directly: empty geometry gives a result that tests false, not a
    // mesh without polygons.
    EXPECT_FALSE(NavMesh::Build(NavMeshGeometry{}, tall));
}

TEST_F(NavigationTest, TheLevelsAuthoredPhysicsFieldsAreRead) {
    GameObject* wall = World::Current().Find("Stage/Wall");
    ASSERT_NE(wall, nullptr);
    // The path test relies on this size: 1 by 12 gives the x -0.5 to 0.5 and z -6 to 6 it checks
    // against.
    EXPECT_EQ(wall->GetComponent<BoxCollider>()->size(), Vector3(1.0f, 2.0f, 12.0f));
    const PhysicsMaterial* ground =
        World::Current().Find("Stage/Floor")->GetComponent<BoxCollider>()->material();
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->staticFriction, 1.0f);
    EXPECT_EQ(ground->frictionCombine, PhysicsMaterialCombine::Maximum);
    EXPECT_TRUE(World::Current().Find("Stage/Zone")->GetComponent<BoxCollider>()->isTrigger());
    auto* crate = World::Current().Find("Stage/Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(crate->mass(), 5.0f);
    EXPECT_TRUE(crate->isKinematic());
}

// A seeker answers only its latest request, and never once it is gone.
class Walker : public Component {
    QUARROW_TYPE(Walker, Component)
public:
    std::vector<PathRequestId> answered;
    // Limits the callback below to a single re-plan.
    int replans = 0;
};

TEST_F(NavigationTest, TheSeekerKeepsOneRequestAndForgetsItWhenGone) {
    GameObject* prisoner = World::Current().CreateObject("Prisoner");
    auto* seeker = prisoner->AddComponent<Seeker>();
    auto* walker = prisoner->AddComponent<Walker>();
    // Replaced by the next StartPath before a frame has run, so its callback must stay silent; the
    // single id recorded after the first frame is the second one.
    const PathRequestId first =
        seeker->StartPath(Vector3(-5, 0, 0), Vector3(5, 0, 0),
                          [walker](const PathResult& aPath) { walker->answered.push_back(aPath.id); });
    const PathRequestId second =
        seeker->StartPath(Vector3(-5, 0, 0), Vector3(-5, 0, 4), [walker, seeker](const PathResult& aPath) {
            walker->answered.push_back(aPath.id);
            // Re-planning from the callback is allowed.
            if (walker->replans++ == 0) {
                // Started while an answer is being delivered, so it waits for the next frame: one
                // answer after the first Frame, two after the second.
                seeker->StartPath(Vector3(-5, 0, 4), Vector3(-5, 0, 0), [walker](const PathResult& aNext) {
                    walker->answered.push_back(aNext.id);
                });
            }
        });
    EXPECT_NE(first, second);
    EXPECT_FALSE(seeker->IsDone());
    app->Frame();
    ASSERT_EQ(walker->answered.size(), 1u);
    EXPECT_EQ(walker->answered[0], second);
    EXPECT_FALSE(seeker->IsDone()) << "the re-plan is pending";
    app->Frame();
    EXPECT_EQ(walker->answered.size(), 2u);
    EXPECT_TRUE(seeker->IsDone());

    // Destroyed with a request pending: the callback must not run (it would reach a freed component).
    bool reached = false;
    seeker->StartPath(Vector3(-5, 0, 0), Vector3(5, 0, 0), [&reached](const PathResult&) { reached = true; });
    // The object must really be gone before the next frame, so the flush follows at once. The
    // seeker and the walker live on it and go with it.
    Destroy(prisoner);
    World::Current().FlushDestroyed();  // the end of this frame
    app->Frame();
    app->Frame();
    EXPECT_FALSE(reached);
    // Shows that the request was withdrawn from the service, not merely answered without a
    // callback.
    EXPECT_EQ(PathService::Current().pendingCount(), 0);
}

}  // namespace
