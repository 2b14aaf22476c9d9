// The tiny props: a bobbing, swaying gem, a gem that goes when touched, and a constant mover.
#include <gtest/gtest.h>

#include <cmath>

#include "game/items/small_props.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/game/character/gameplay_fixture.h"

using namespace quarrow;
using quarrow::test::GameplayTest;

namespace {

// Checks three small components on plain objects, with no systems added by the tests themselves.
// The gem's motion is stepped by hand and compared with cosine formulas built from its phase,
// while the mover and the touch trigger run through real frames.
class Props : public GameplayTest {};

TEST_F(Props, AGemSwaysItsYawAndBobsKeepingItsTilt) {
    platform::GameObject* go = Entity("gem");
    go->transform()->SetLocalEulerAngles({20, 0, 0});
    auto* gem = go->AddComponent<GemRotator>();
    gem->levitation = {2.0f, 0.1f, 0.5f};
    gem->rotation = {1.0f, 30.0f, 45.0f};
    const float phase = gem->Phase();
    EXPECT_GE(phase, 0.0f);
    EXPECT_LE(phase, 5.5f);
    gem->Step(0.25f);
    const float t = phase + 0.25f;
    // The height swings between 0.4 and 0.6 around the base of 0.5.
    EXPECT_NEAR(go->transform()->localPosition().y, 0.5f + std::cos(t * 2.0f) * 0.1f, 1e-5f);
    const platform::Vector3 euler = go->transform()->localEulerAngles();
    float yaw = 45.0f + std::cos(t) * 30.0f;
    // These settings keep the yaw between 15 and 75; a negative angle would be compared in its 0
    // to 360 form.
    EXPECT_NEAR(euler.y, yaw < 0 ? yaw + 360.0f : yaw, 1e-3f);
    EXPECT_NEAR(euler.x, 20.0f, 1e-3f);
}

TEST_F(Props, AMoverMovesByItsVectorEverySecond) {
    platform::GameObject* go = Entity("cloud", {1, 2, 3});
    go->AddComponent<Movement>()->movementVector = {1, 0, -2};
    // Half a second gives half the vector: x goes from 1 to 1.5 and z from 3 to 2.
    Seconds(0.5f);
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().z, 2.0f, 1e-4f);
}

TEST_F(Props, AGemGoesWhenSomethingTouchesIt) {
    platform::GameObject* gem = Entity("gem", {0, 0.5f, 0});
    auto* zone = gem->AddComponent<platform::SphereCollider>();
    zone->SetIsTrigger(true);
    gem->AddComponent<GemTrigger>();
    platform::GameObject* hero = Entity("hero", {3, 0.5f, 0});
    hero->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    hero->AddComponent<platform::BoxCollider>();
    // Three frames apart from each other first show that the gem doesn't vanish without a touch.
    Frames(3);
    EXPECT_TRUE(gem->activeSelf());
    hero->transform()->SetPosition({0, 0.5f, 0});
    Frames(3);
    EXPECT_FALSE(gem->activeSelf());
}

}  // namespace
