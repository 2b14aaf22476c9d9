// The simulation as a whole: the same scene twice gives the same transforms bit for bit, steps allocate
// nothing once warm, and the main loop drives steps and interpolation.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <cstring>

#include "platform/runtime/application.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using quarrow::test::PhysicsTest;
using quarrow::test::ReportRecorder;

namespace {

// Bullet allocates through its own hooks, not operator new: counted here while installed.
int64_t gBulletAllocations = 0;
void* CountedBulletAlloc(size_t aSize) {
    ++gBulletAllocations;
    return std::malloc(aSize);
}
void BulletFree(void* aBlock) {
    std::free(aBlock);
}

// A pile of crates and balls tumbling down a ramp onto the ground past a trigger; its hash covers every
// object's position and rotation bits.
uint64_t BuildAndRunPile(int aSteps) {
    PhysicsTest::Ground();
    BoxCollider* ramp = PhysicsTest::StaticBox("Ramp", Vector3(0.0f, 2.0f, 0.0f), Vector3(6.0f, 0.3f, 4.0f));
    ramp->transform()->SetRotation(AngleAxis(25.0f, axes::kForward));
    BoxCollider* zone = PhysicsTest::StaticBox("Zone", Vector3(-5.0f, 0.5f, 0.0f), Vector3(3.0f, 1.0f, 6.0f));
    zone->SetIsTrigger(true);
    zone->gameObject()->AddComponent<ReportRecorder>();
    for (int i = 0; i < 24; ++i) {
        const Vector3 p(1.0f + 0.3f * static_cast<float>(i % 4), 4.0f + 0.9f * static_cast<float>(i / 4),
                        -1.2f + 0.8f * static_cast<float>(i % 3));
        Rigidbody* body = (i % 3 == 0) ? PhysicsTest::DynamicSphere("Ball", p, 0.35f)
                                       : PhysicsTest::DynamicBox("Crate", p, 0.6f);
        body->SetAngularVelocity(Vector3(0.1f * static_cast<float>(i), 0.0f, 0.2f));
    }
    PhysicsTest::Steps(aSteps);
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* aData, size_t aSize) {
        const auto* b = static_cast<const unsigned char*>(aData);
        for (size_t i = 0; i < aSize; ++i)
            h = (h ^ b[i]) * 1099511628211ULL;
    };
    for (GameObject* root : World::Current().activeScene()->roots()) {
        const Vector3 p = root->transform()->position();
        const Quaternion q = root->transform()->rotation();
        mix(&p, sizeof(p));
        mix(&q, sizeof(q));
    }
    for (const std::string& line : ReportRecorder::journal())
        mix(line.data(), line.size());
    return h;
}

TEST_F(PhysicsTest, TheSameSceneTwiceGivesIdenticalTransforms) {
    const uint64_t first = BuildAndRunPile(300);
    EXPECT_FALSE(journal().empty()) << "the pile reaches the zone";
    Clean();
    const uint64_t second = BuildAndRunPile(300);
    EXPECT_EQ(first, second);
    Clean();
    EXPECT_NE(BuildAndRunPile(299), first) << "the hash does see the motion";
}

TEST_F(PhysicsTest, StepsAllocateNothingOnceWarm) {
    // Contacts, a trigger with visitors coming and going, a capsule changing size every step, queries.
    BuildAndRunPile(0);
    GameObject* hero = Object("Hero", Vector3(-8.0f, 0.0f, 3.0f));
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    capsule->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    auto* body = hero->AddComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    PhysicsMaterial slick(0.0f, 0.0f, 0.0f, PhysicsMaterialCombine::Minimum);
    PhysicsMaterial grip(1.0f, 1.0f, 0.0f, PhysicsMaterialCombine::Minimum);
    std::vector<RaycastHit> hits;
    hits.reserve(16);
    std::vector<Collider*> overlaps;
    overlaps.reserve(16);
    auto frame = [&](int i) {
        const float t = static_cast<float>(i) * kStep;
        capsule->SetHeight(1.6f + 0.4f * std::sin(t));
        capsule->SetMaterial((i / 10) % 2 ? &slick : &grip);
        body->SetUseGravity(i % 7 != 0);
        body->SetVelocity(Vector3(std::sin(t) * 3.0f, body->velocity().y, 0.0f));
        RaycastHit hit;
        Physics::SphereCast(hero->transform()->position() + Vector3(0.0f, 0.6f, 0.0f), 0.1f, -axes::kUp, hit,
                            1.2f);
        Physics::RaycastAll(Vector3(0.0f, 10.0f, 0.0f), -axes::kUp, hits);
        Physics::OverlapSphere(hero->transform()->position(), 1.0f, overlaps);
        Physics::Simulate(kStep);
    };
    for (int i = 0; i < 400; ++i)
        frame(i);
    ReportRecorder::quiet() = true;  // the recorder's own journal is not the physics' business
    const int reportsBefore = ReportRecorder::count();
    btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
    gBulletAllocations = 0;
    quarrow::test::AllocationCounter counter;
    for (int i = 400; i < 1000; ++i)
        frame(i);
    const int64_t ours = counter.Count();
    const int64_t bullets = gBulletAllocations;
    btAlignedAllocSetCustom(nullptr, nullptr);
    EXPECT_EQ(ours, 0);
    EXPECT_EQ(bullets, 0);
    EXPECT_GT(ReportRecorder::count(), reportsBefore) << "visitors came and went meanwhile";
}

TEST_F(PhysicsTest, TheMainLoopStepsAndInterpolates) {
    ApplicationSettings settings;
    settings.fixedFrameTime = 0.03f;  // 1.5 steps per frame
    Application app(settings);
    Physics::Attach(app);
    Rigidbody* smooth = DynamicBox("Smooth", Vector3(0.0f, 10.0f, 0.0f));
    smooth->SetUseGravity(false);
    smooth->SetInterpolation(RigidbodyInterpolation::Interpolate);
    smooth->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Rigidbody* plain = DynamicBox("Plain", Vector3(0.0f, 5.0f, 0.0f));
    plain->SetUseGravity(false);
    plain->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    app.Frame();  // 0.03 s: one step; the clock is 0.01 past it
    EXPECT_NEAR(plain->transform()->position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(smooth->position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(smooth->transform()->position().x, 0.01f, 1e-5f) << "halfway between the last two steps";
    app.Frame();  // 0.06 s: two more steps, the last exactly on the clock
    EXPECT_NEAR(plain->transform()->position().x, 0.06f, 1e-5f);
    EXPECT_NEAR(smooth->transform()->position().x, 0.04f, 1e-5f) << "interpolation shows one step behind";
    // Placed by hand, an interpolated body goes where it is put.
    smooth->transform()->SetPosition(Vector3(3.0f, 10.0f, 0.0f));
    app.Frame();
    EXPECT_NEAR(smooth->position().x, 3.02f, 1e-5f);
    EXPECT_NEAR(smooth->transform()->position().x, 3.01f, 1e-5f);
}

// Interpolation visits the bodies that moved in the last step, whatever their setting was during it:
// switched on after that step, a moving body blends at the next frame; a body at rest is left alone.
TEST_F(PhysicsTest, InterpolationSwitchedOnAfterAStepBlendsAtTheNextFrame) {
    ApplicationSettings settings;
    settings.fixedDeltaTime = 1.0f / 32.0f;
    settings.fixedFrameTime = 1.0f / 64.0f;  // a step every second frame, exactly
    Application app(settings);
    Physics::Attach(app);
    Ground();
    Rigidbody* resting = DynamicBox("Resting", Vector3(3.0f, 0.5f, 0.0f));
    resting->SetInterpolation(RigidbodyInterpolation::Interpolate);
    Rigidbody* mover = DynamicBox("Mover", Vector3(0.0f, 10.0f, 0.0f));
    mover->SetUseGravity(false);
    mover->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 600; ++i)
        app.Frame();  // the resting box falls asleep; the last frame ran a step
    ASSERT_TRUE(resting->IsSleeping());
    const Vector3 rest = resting->transform()->position();
    mover->SetInterpolation(RigidbodyInterpolation::Interpolate);
    app.Frame();  // no step: half a step past the last one
    EXPECT_NEAR(mover->transform()->position().x, mover->position().x - 0.5f / 32.0f, 1e-4f);
    EXPECT_EQ(resting->transform()->position(), rest);
}

}  // namespace
