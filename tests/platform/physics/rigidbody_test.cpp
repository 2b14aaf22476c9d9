// Rigid bodies under gravity, forces, constraints, kinematic moves and teleports.
#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

using namespace platform;
using quarrow::test::PhysicsTest;

namespace {

// The fall of 2.5 takes about 0.7 s, so the first check after 50 steps sees the box down already.
// The further five seconds give it time to settle and fall asleep.
TEST_F(PhysicsTest, ADroppedBoxComesToRestOnTheGround) {
    Ground();
    Rigidbody* box = DynamicBox("Crate", Vector3(0.0f, 3.0f, 0.0f));
    Steps(50);
    EXPECT_LT(box->transform()->position().y, 2.0f) << "it falls";
    Steps(250);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
    EXPECT_NEAR(box->position().y, box->transform()->position().y, 1e-5f);
    EXPECT_TRUE(box->IsSleeping()) << "a body at rest for a while sleeps";
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
}

// There is no floor here, so nothing but gravity changes the speeds.
TEST_F(PhysicsTest, GravitySwitchAndWorldGravity) {
    Rigidbody* floating = DynamicBox("Floating", Vector3(0.0f, 10.0f, 0.0f));
    floating->SetUseGravity(false);
    Rigidbody* falling = DynamicBox("Falling", Vector3(5.0f, 10.0f, 0.0f));
    Steps(50);  // one second
    // Compared almost exactly: a body without gravity must not drift at all.
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 10.0f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
    falling->SetUseGravity(false);
    const float speed = falling->velocity().y;
    Steps(10);
    EXPECT_FLOAT_EQ(falling->velocity().y, speed) << "no gravity, no drag: the speed stays";

    // The setting outlives the test body, but the fixture's cleanup restores it. Gravity now
    // points along z, so the y speed of the floating box must stay zero while z reaches 5 in one
    // second.
    Physics::SetGravity(Vector3(0.0f, 0.0f, 5.0f));
    floating->SetUseGravity(true);
    Steps(50);
    EXPECT_NEAR(floating->velocity().z, 5.0f, 0.05f);
    EXPECT_NEAR(floating->velocity().y, 0.0f, 1e-5f);
}

// One row for each force mode. Only Force and Impulse divide by the mass, and only Force and
// Acceleration are scaled by the step time.
struct ForceCase {
    const char* name;
    ForceMode mode;
    // Expected speed after one step of 0.02 s for a push of 10 along x on a body of 2 kg.
    float speed;
};

// Lets GoogleTest show the mode's name in a failure instead of the bytes of the struct.
void PrintTo(const ForceCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OnePushOfTenOnTwoKilograms) {
    Rigidbody* body = DynamicBox("Body", Vector3(0.0f, 5.0f, 0.0f));
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    Physics::SyncTransforms();
    body->AddForce(Vector3(10.0f, 0.0f, 0.0f), GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().speed, 1e-4f);
    // The second step gets no new push. A force that stayed on would double the Force row's speed
    // from 0.1 to 0.2.
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().speed, 1e-4f) << "forces last one step";
}

// The expected speeds come to 0.1, 0.2, 5 and 10, far enough apart that mixing up two modes fails.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(PhysicsTest, FrozenAxesStayPut) {
    Rigidbody* body = DynamicBox("Upright", Vector3(0.0f, 5.0f, 0.0f));
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    // The new flag is added to the existing ones with |, since setting it alone would drop the
    // rotation freeze made just before.
    body->SetConstraints(body->constraints() | kFreezePositionY);
    EXPECT_TRUE(body->freezeRotation());
    body->AddTorque(Vector3(3.0f, 2.0f, 1.0f), ForceMode::VelocityChange);
    body->AddForce(Vector3(1.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
    Steps(25);
    EXPECT_EQ(body->angularVelocity(), Vector3(0.0f));
    EXPECT_NEAR(glm::dot(body->rotation(), IdentityRotation()), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(body->position().y, 5.0f);
    // The x axis is free: 1 m/s for 25 steps, or half a second, gives 0.5.
    EXPECT_NEAR(body->position().x, 0.5f, 1e-4f);

    body->SetFreezeRotation(false);
    body->AddTorque(Vector3(0.0f, 2.0f, 0.0f), ForceMode::VelocityChange);
    Steps(1);
    // The speed is 2, not 4: the torque given while rotation was frozen was not saved up for
    // later.
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 0.01f);
}

TEST_F(PhysicsTest, DragTakesItsShareOfVelocityEachSecond) {
    Rigidbody* body = DynamicBox("Body", Vector3(0.0f, 5.0f, 0.0f));
    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    body->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    Steps(1);
    // The loss is linear in the step, 10 * (1 - 1 * 0.02) = 9.8. An exponential decay would give
    // about 9.802, which the tolerance of 1e-4 tells apart.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 0.02f), 1e-4f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    Ground();
    Rigidbody* box = DynamicBox("Crate", Vector3(0.0f, 0.5f, 0.0f));
    Steps(10);
    box->transform()->SetPosition(Vector3(5.0f, 3.0f, 5.0f));
    EXPECT_NEAR(box->position().x, 5.0f, 1e-5f) << "the pending teleport is where the body is going";
    Steps(1);
    EXPECT_NEAR(box->position().x, 5.0f, 1e-4f);
    // The box starts falling again from its new place, but one step of gravity lowers it by only
    // about 0.004.
    EXPECT_GT(box->position().y, 2.9f);
    box->SetPosition(Vector3(-5.0f, 2.0f, 0.0f));
    // The other direction: a position set on the body shows on the transform at once, before a
    // step runs.
    EXPECT_EQ(box->transform()->position(), Vector3(-5.0f, 2.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(box->position().x, -5.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesMoveOnlyWhereTheyAreSent) {
    Ground();
    Rigidbody* platformBody = DynamicBox("Platform", Vector3(0.0f, 2.0f, 0.0f));
    platformBody->SetIsKinematic(true);
    Steps(20);
    EXPECT_FLOAT_EQ(platformBody->transform()->position().y, 2.0f) << "no gravity for kinematic bodies";

    // 0.1 per step along x: a velocity of 5 m/s that a ray down onto it reads as the surface's velocity.
    for (int i = 1; i <= 5; ++i) {
        // The target is absolute, not an offset. The speed follows from the distance to it: 0.1 in
        // 0.02 s is 5 m/s.
        platformBody->MovePosition(Vector3(0.1f * static_cast<float>(i), 2.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(platformBody->transform()->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(platformBody->velocity().x, 5.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.0f), -axes::kUp, hit));
    EXPECT_EQ(hit.rigidbody, platformBody);
    // The velocity of the last move can still be read after the step, as no further step has run.
    EXPECT_NEAR(hit.PointVelocity().x, 5.0f, 1e-3f);

    // A box riding on a wide platform moving at 1 m/s is carried along by friction.
    GameObject* deck = Object("Deck", Vector3(10.0f, 1.0f, 0.0f));
    deck->AddComponent<BoxCollider>()->SetSize(Vector3(6.0f, 0.2f, 6.0f));
    auto* deckBody = deck->AddComponent<Rigidbody>();
    deckBody->SetIsKinematic(true);
    Rigidbody* rider = DynamicBox("Rider", Vector3(10.0f, 1.5f, 0.0f), 0.5f);
    // The rider's centre starts at 1.5 and rests at 1.35, on the deck's top at 1.1, so it needs
    // these steps to land before its position is taken as the starting point.
    Steps(30);
    const float before = rider->position().x;
    for (int i = 1; i <= 100; ++i) {
        deckBody->MovePosition(Vector3(10.0f + 0.02f * static_cast<float>(i), 1.0f, 0.0f));
        Steps(1);
    }
    // The deck covers 0.02 * 100 = 2. With a friction of 0.6 the rider takes 1 / (0.6 * 9.81),
    // about 0.17 s, to reach the deck's speed and falls some 0.085 behind, which the tolerance of
    // 0.2 allows for.
    EXPECT_NEAR(rider->position().x - before, 2.0f, 0.2f);
    EXPECT_NEAR(rider->velocity().x, 1.0f, 0.1f);

    platformBody->SetIsKinematic(false);
    Steps(100);
    EXPECT_NEAR(platformBody->transform()->position().y, 0.5f, 0.05f) << "dynamic again, it falls";
}

TEST_F(PhysicsTest, AKinematicTurntableSpinsWhatIsOnIt) {
    GameObject* table = Object("Turntable", Vector3(0.0f, 0.0f, 0.0f));
    table->AddComponent<BoxCollider>()->SetSize(Vector3(10.0f, 0.2f, 10.0f));
    auto* body = table->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // A quarter turn per second about +Y, one step at a time.
    for (int i = 1; i <= 25; ++i) {
        // Each target is the full angle from the start, growing by 1.8 degrees a step, so 25 steps
        // end at 45.
        body->MoveRotation(AngleAxis(90.0f * 0.02f * static_cast<float>(i), axes::kUp));
        Steps(1);
    }
    EXPECT_NEAR(glm::degrees(glm::angle(body->rotation())), 45.0f, 0.01f);
    // 1.8 degrees in 0.02 s is 90 degrees per second, about 1.571 in the radians that the body
    // reports.
    EXPECT_NEAR(glm::length(body->angularVelocity()), glm::radians(90.0f), 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3.0f, 5.0f, 0.0f), -axes::kUp, hit));
    // Speed at a point is its distance from the axis times the spin: 3 * 1.571, about 4.71. A turn
    // about the vertical gives no y part.
    EXPECT_NEAR(glm::length(hit.PointVelocity()), 3.0f * glm::radians(90.0f), 1e-2f) << "the rim moves";
    EXPECT_NEAR(hit.PointVelocity().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, SpinningBodyPointVelocity) {
    Rigidbody* wheel = DynamicSphere("Wheel", Vector3(0.0f, 5.0f, 0.0f), 1.0f);
    wheel->SetUseGravity(false);
    Physics::SyncTransforms();
    wheel->SetAngularVelocity(Vector3(0.0f, 2.0f, 0.0f));
    wheel->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    // Spinning about +Y, a point at +X moves along -Z (right-hand rule on the axes' numbers).
    const Vector3 v = wheel->GetPointVelocity(Vector3(1.0f, 5.0f, 0.0f));
    // The point is (1, 0, 0) from the centre. The cross product of the spin (0, 2, 0) with that
    // offset is (0, 0, -2), and the body's own velocity adds 1 along x.
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, -2.0f, 1e-5f);
}

TEST_F(PhysicsTest, CentreOfMassFollowsTheColliders) {
    GameObject* go = Object("Lopsided", Vector3(0.0f, 5.0f, 0.0f));
    go->AddComponent<BoxCollider>()->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // Brings the collider and its offset over to the body before the centre of mass is read; no
    // step has run yet.
    Physics::SyncTransforms();
    EXPECT_EQ(body->centerOfMass(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(body->worldCenterOfMass().y, 6.0f, 1e-5f);
    // Spinning about the centre of mass leaves it in place; the pivot swings round it.
    body->SetAngularVelocity(Vector3(0.0f, 0.0f, 3.14159265f));
    Steps(50);
    EXPECT_NEAR(body->worldCenterOfMass().y, 6.0f, 1e-3f);
    // Half a turn in one second carries the pivot from 1 below the centre of mass at y 6 to 1
    // above it.
    EXPECT_NEAR(body->position().y, 7.0f, 0.05f);

    // The centre of mass moves to the pivot. A body stored by its centre of mass would jump by the
    // old offset of 1 if its position were not worked out anew.
    body->SetCenterOfMass(Vector3(0.0f));
    Physics::SyncTransforms();
    EXPECT_NEAR(body->position().y, 7.0f, 0.05f) << "moving the centre of mass does not move the object";
}

TEST_F(PhysicsTest, DisabledBodyLeavesItsCollidersStatic) {
    Ground();
    Rigidbody* box = DynamicBox("Crate", Vector3(0.0f, 3.0f, 0.0f));
    box->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    box->SetEnabled(false);
    EXPECT_EQ(box->velocity(), Vector3(1.0f, 0.0f, 0.0f)) << "kept while away";
    Steps(20);
    // Without an active body the collider hangs in the air as static geometry, yet the ray below
    // must still find it.
    EXPECT_FLOAT_EQ(box->transform()->position().y, 3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), -axes::kUp, hit));
    EXPECT_EQ(hit.collider->gameObject(), box->gameObject());
    EXPECT_EQ(hit.rigidbody, nullptr);
    box->SetEnabled(true);
    Steps(20);
    EXPECT_LT(box->transform()->position().y, 3.0f);
    // The velocity set before the body was disabled takes effect again: 1 m/s for 20 steps gives
    // about 0.4.
    EXPECT_GT(box->transform()->position().x, 0.2f);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheBodyAbove) {
    Ground();
    GameObject* root = Object("Cart", Vector3(0.0f, 3.0f, 0.0f));
    auto* body = root->AddComponent<Rigidbody>();
    GameObject* wheel = World::Current().CreateObject("Wheel", root->transform());
    wheel->transform()->SetLocalPosition(Vector3(0.0f, -1.0f, 0.0f));
    auto* sphere = wheel->AddComponent<SphereCollider>();
    // The link to the body on the parent is there as soon as the collider is added, before a step
    // runs.
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    Steps(150);
    // The child sits 1 below the root, so the root rests at 1.5 when the sphere's centre is 0.5
    // above the floor.
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.03f) << "resting on its child's sphere";
}

}  // namespace
