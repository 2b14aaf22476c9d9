// Trails: points recorded as the object moves, aged out and kept in a fixed ring, cleared on demand,
// and drawn as a ribbon from the oldest point to the object.
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/render_registry.h"
#include "platform/render/trail_renderer.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// Cleaning the scene before and after each test keeps trails left by other tests out of the
// registry count checked below.
class TrailPoints : public ::testing::Test {
protected:
    void SetUp() override { CleanScene(); }
    void TearDown() override { CleanScene(); }
    // The object stays inactive while the component is added and configured, so the trail is first
    // enabled with its lifetime, spacing and ring size already set.
    TrailRenderer* MakeTrail(int aMaxPoints = 8) {
        GameObject* go = GameObject::Create("Pickup");
        go->SetActive(false);
        auto* t = go->AddComponent<TrailRenderer>();
        t->time = 0.5f;
        t->minVertexDistance = 0.1f;
        t->maxPoints = aMaxPoints;
        go->SetActive(true);
        return t;
    }
    // Passing the time to Step explicitly makes point ages exact and independent of the real
    // clock.
    static void MoveTo(TrailRenderer* aTrail, float aX, double aNow) {
        aTrail->transform()->SetPosition({aX, 0, 0});
        aTrail->Step(aNow);
    }
};

TEST_F(TrailPoints, APointIsRecordedOnlyAfterMovingFarEnough) {
    TrailRenderer* t = MakeTrail();
    MoveTo(t, 0.0f, 0.0);
    MoveTo(t, 0.05f, 0.01);
    EXPECT_EQ(t->pointCount(), 1);
    MoveTo(t, 0.15f, 0.02);
    EXPECT_EQ(t->pointCount(), 2);
    EXPECT_FLOAT_EQ(t->PointPosition(1).x, 0.15f);
    // Point 0 is the oldest: recorded at 0 s and now 0.02 s old, it has used 0.02 / 0.5 = 0.04 of
    // its lifetime.
    EXPECT_FLOAT_EQ(t->PointAge01(0), 0.04f);
    EXPECT_FLOAT_EQ(t->HeadPosition().x, 0.15f);
}

TEST_F(TrailPoints, PointsLiveTheirTimeAndAFullRingDropsTheOldest) {
    TrailRenderer* t = MakeTrail(4);
    for (int i = 0; i < 6; ++i)
        MoveTo(t, static_cast<float>(i), 0.01 * i);
    // Six points at x 0 to 5 went into a ring of four, so 0 and 1 were dropped and index 0 now
    // means x 2.
    EXPECT_EQ(t->pointCount(), 4);
    EXPECT_FLOAT_EQ(t->PointPosition(0).x, 2.0f);
    // With emission off, the steps below only age points, so the count can fall to zero.
    t->emitting = false;
    t->Step(0.535);  // the points from 0.02 and 0.03 s have lived their 0.5 s
    EXPECT_EQ(t->pointCount(), 2);
    EXPECT_FLOAT_EQ(t->PointPosition(0).x, 4.0f);
    t->Step(2.0);
    EXPECT_EQ(t->pointCount(), 0);
}

TEST_F(TrailPoints, ClearingStartsAFreshTrailAndOnlyEnabledTrailsAreListed) {
    TrailRenderer* t = MakeTrail();
    MoveTo(t, 0.0f, 0.0);
    MoveTo(t, 1.0f, 0.1);
    t->Clear();
    EXPECT_EQ(t->pointCount(), 0);
    EXPECT_EQ(RenderRegistry::Current().trailRenderers.size(), 1);
    t->gameObject()->SetActive(false);
    EXPECT_EQ(RenderRegistry::Current().trailRenderers.size(), 0);
}

TEST_F(TrailPoints, RecordingAllocatesNothing) {
    TrailRenderer* t = MakeTrail(32);
    MoveTo(t, 0.0f, 0.0);
    // Counting starts after setup and the first point. The 199 moves of 0.2 each exceed the 0.1
    // spacing, and 32 points fill up in 0.32 s, before any reaches 0.5 s, so the ring wraps many
    // times.
    AllocationCounter counter;
    for (int i = 1; i < 200; ++i)
        MoveTo(t, 0.2f * static_cast<float>(i), 0.01 * i);
    EXPECT_EQ(counter.Count(), 0);
}

class TrailDraws : public RenderTest {
protected:
    TrailDraws() {
        frameWidth = 64;
        frameHeight = 64;
        rendererSettings.msaaSamples = 0;
    }
    void SetUp() override {
        RenderTest::SetUp();
        // Fog would mix its colour into the ribbon, and the test checks exact channel values.
        RenderSettings::Current().fog = false;
    }
};

TEST_F(TrailDraws, ARibbonRunsFromTheOldestPointToTheObject) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1}, Color::Black());
    cam->SetFieldOfView(90.0f);
    GameObject* go = GameObject::Create("Pickup");
    go->SetActive(false);
    auto* t = go->AddComponent<TrailRenderer>();
    // The steps below span only 0.1 s, so no point expires during them; equal widths and colours
    // at both ends make every column comparable.
    t->time = 10.0f;
    t->startWidth = 0.3f;
    t->endWidth = 0.3f;
    t->startColor = Color(1, 0, 0, 1);
    t->endColor = Color(1, 0, 0, 1);
    t->minVertexDistance = 0.01f;
    go->SetActive(true);
    // Left to right across the middle of the view, 2 m away (the frame spans 4 m there).
    for (int i = 0; i <= 10; ++i) {
        go->transform()->SetPosition({-1.5f + 0.3f * static_cast<float>(i), 0, 2});
        t->Step(0.01 * i);
    }
    const Image frame = Frame();
    // At 16 pixels per metre the ribbon covers columns 8 to 56 and is about 5 pixels high around
    // row 32, so these columns fall inside it and row 10 lies well clear.
    for (int x : {10, 32, 52}) {
        const Rgba p = PixelAt(frame, x, 32);
        EXPECT_GT(p.r, 200) << "x " << x;
        EXPECT_EQ(p.g, 0);
    }
    EXPECT_EQ(PixelAt(frame, 32, 10).r, 0) << "the ribbon is only as wide as the trail";
    EXPECT_EQ(renderer->stats().visibleObjects, 1);

    // The frame drawn above has already done the first-use allocations, so only repeat frames are
    // counted.
    AllocationCounter counter;
    for (int i = 0; i < 5; ++i)
        renderer->RenderFrame();
    EXPECT_EQ(counter.Count(), 0) << "drawing trails allocates nothing once warm";
}

}  // namespace
