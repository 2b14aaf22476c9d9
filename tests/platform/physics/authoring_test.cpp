// Colliders, bodies and materials as authored in prefabs and data assets.
#include "platform/assets/instantiate.h"
#include "platform/assets/resources.h"
#include "tests/platform/physics/physics_fixture.h"

using namespace platform;
using quarrow::test::PhysicsTest;

namespace {

class AuthoringTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Resources::SetRoot(QUARROW_TEST_DATA "/physics");
    }
    // The physics objects go before the assets, since colliders hold materials loaded from them.
    void TearDown() override {
        PhysicsTest::TearDown();
        Resources::UnloadAll();
        Resources::SetRoot("");
    }
};

TEST_F(AuthoringTest, TheHeroPrefabIsAnUprightCapsuleWithAPopupZone) {
    Ground();
    GameObject* hero = Instantiate("Models/hero");
    ASSERT_NE(hero, nullptr);
    hero->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    auto* capsule = hero->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    // Half of the height of 1.8, which puts the capsule's lowest point at the object's origin.
    // That is why standing on the ground means a y of 0 below.
    EXPECT_EQ(capsule->center(), Vector3(0.0f, 0.9f, 0.0f));
    auto* body = hero->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 60.0f);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
    auto* popup = hero->transform()->Find("Popup")->gameObject()->GetComponent<SphereCollider>();
    EXPECT_TRUE(popup->isTrigger());
    // The collider is on a child object without needing a body of its own; it belongs to the one
    // on its parent.
    EXPECT_EQ(popup->attachedRigidbody(), body) << "the zone moves with the hero";
    Steps(60);
    EXPECT_NEAR(body->position().y, 0.0f, 0.02f) << "standing on the ground";
    RaycastHit hit;
    // Cast straight down, the ray meets the highest collider first. The capsule ends at 1.8, so a
    // hit at 3.5 can only be the popup zone, which also shows that this ray reports triggers.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), -axes::kUp, hit));
    EXPECT_EQ(hit.collider, static_cast<Collider*>(popup))
        << "the popup zone sits above the head, and follows";
    EXPECT_NEAR(hit.point.y, 3.5f, 0.03f);
}

TEST_F(AuthoringTest, MaterialsLoadByPath) {
    auto* ground = Resources::Load<PhysicsMaterial>("Data/Physics/ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->dynamicFriction, 0.9f);
    EXPECT_FLOAT_EQ(ground->staticFriction, 1.0f);
    // Together with the Average below, this shows that loading fills in only the fields found in
    // the asset.
    EXPECT_FLOAT_EQ(ground->bounciness, 0.0f) << "unauthored fields keep their defaults";
    EXPECT_EQ(ground->frictionCombine, PhysicsMaterialCombine::Maximum);
    EXPECT_EQ(ground->bounceCombine, PhysicsMaterialCombine::Average);
}

}  // namespace
