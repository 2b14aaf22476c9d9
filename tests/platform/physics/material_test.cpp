// Physics materials: how two sides combine, and what that does to a character on a slope, a sliding
// crate and a bouncing ball.
#include <cmath>
#include <memory>

#include "tests/platform/physics/physics_fixture.h"

using namespace platform;
using quarrow::test::PhysicsTest;
using Combine = PhysicsMaterialCombine;

namespace {

struct CombineCase {
    float a;
    Combine modeA;
    float b;
    Combine modeB;
    float expected;
};

TEST(PhysicsMaterial, CombinesByTheHigherRankedMode) {
    const CombineCase cases[] = {
        {0.2f, Combine::Average, 0.6f, Combine::Average, 0.4f},
        {0.2f, Combine::Minimum, 0.6f, Combine::Minimum, 0.2f},
        {0.2f, Combine::Multiply, 0.6f, Combine::Multiply, 0.12f},
        {0.2f, Combine::Maximum, 0.6f, Combine::Maximum, 0.6f},
        // Average < Minimum < Multiply < Maximum, whichever side asks.
        {0.0f, Combine::Minimum, 1.0f, Combine::Average, 0.0f},
        {1.0f, Combine::Average, 0.0f, Combine::Minimum, 0.0f},
        {0.5f, Combine::Minimum, 0.4f, Combine::Multiply, 0.2f},
        {0.5f, Combine::Multiply, 0.4f, Combine::Maximum, 0.5f},
    };
    for (const CombineCase& c : cases) {
        EXPECT_NEAR(PhysicsMaterial::Combine(c.a, c.modeA, c.b, c.modeB), c.expected, 1e-6f)
            << c.a << " (" << static_cast<int>(c.modeA) << ") with " << c.b << " ("
            << static_cast<int>(c.modeB) << ")";
    }
    const PhysicsMaterial& d = PhysicsMaterial::Default();
    EXPECT_FLOAT_EQ(d.dynamicFriction, 0.6f);
    EXPECT_FLOAT_EQ(d.staticFriction, 0.6f);
    EXPECT_FLOAT_EQ(d.bounciness, 0.0f);
}

// A 20-degree slope of high-friction ground and a standing character: an upright capsule on a body
// whose rotation is frozen, without input.
class SlopeTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        groundMaterial = std::make_unique<PhysicsMaterial>(1.0f, 1.0f, 0.0f, Combine::Average);
        BoxCollider* slope = StaticBox("Slope", Vector3(0.0f), Vector3(30.0f, 1.0f, 30.0f));
        slope->transform()->SetRotation(AngleAxis(20.0f, axes::kForward));
        slope->SetMaterial(groundMaterial.get());
        // The slope's top at x = 0 lies 0.5 / cos 20° above the origin.
        GameObject* hero = Object("Hero", Vector3(0.0f, 0.55f, 0.0f));
        capsule = hero->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
        body = hero->AddComponent<Rigidbody>();
        body->SetMass(60.0f);
        body->SetFreezeRotation(true);
    }
    // How far the character moves in three seconds after it has settled for one.
    float Drift() {
        Steps(50);
        const Vector3 settled = body->position();
        Steps(150);
        return glm::length(body->position() - settled);
    }

    std::unique_ptr<PhysicsMaterial> groundMaterial;
    CapsuleCollider* capsule = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(SlopeTest, AStandingCharacterWithHighFrictionDoesNotSlide) {
    PhysicsMaterial grip(1.0f, 1.0f, 0.0f, Combine::Minimum);
    capsule->SetMaterial(&grip);
    EXPECT_LT(Drift(), 0.01f);
    EXPECT_NEAR(glm::dot(body->rotation(), IdentityRotation()), 1.0f, 1e-6f) << "kept upright";
}

TEST_F(SlopeTest, ZeroFrictionCombinedByMinimumSlidesAway) {
    // The moving character's material: the minimum of zero and anything is zero.
    PhysicsMaterial slick(0.0f, 0.0f, 0.0f, Combine::Minimum);
    capsule->SetMaterial(&slick);
    EXPECT_GT(Drift(), 3.0f);
}

TEST_F(SlopeTest, SwappingMaterialsEveryStepTakesEffectAtOnce) {
    // The character's own rule: zero friction while moving, high friction when it stops.
    PhysicsMaterial slick(0.0f, 0.0f, 0.0f, Combine::Minimum);
    PhysicsMaterial grip(1.0f, 1.0f, 0.0f, Combine::Minimum);
    capsule->SetMaterial(&slick);
    Steps(40);
    EXPECT_GT(glm::length(body->velocity()), 0.5f) << "sliding";
    capsule->SetMaterial(&grip);
    Steps(25);
    EXPECT_LT(glm::length(body->velocity()), 0.05f) << "gripping again";
}

TEST_F(SlopeTest, AFreedMaterialFallsBackToTheDefault) {
    auto grip = std::make_unique<PhysicsMaterial>(1.0f, 1.0f, 0.0f, Combine::Minimum);
    capsule->SetMaterial(grip.get());
    grip.reset();
    EXPECT_EQ(capsule->material(), nullptr);
    EXPECT_EQ(&capsule->EffectiveMaterial(), &PhysicsMaterial::Default());
    EXPECT_LT(Drift(), 0.01f) << "the default average of 0.6 and 1 still holds on 20 degrees";
}

TEST_F(PhysicsTest, StaticAndDynamicFrictionOnAFlatFloor) {
    Ground();
    // Dynamic friction 0.2 slows a crate at 0.2 g; static friction does not get in its way.
    PhysicsMaterial ice(0.2f, 0.9f, 0.0f, Combine::Minimum);
    Rigidbody* crate = DynamicBox("Crate", Vector3(0.0f, 0.5f, 0.0f));
    crate->GetComponent<BoxCollider>()->SetMaterial(&ice);
    Steps(20);
    crate->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    Steps(50);
    EXPECT_NEAR(crate->velocity().x, 5.0f - 0.2f * 9.81f, 0.15f);
}

TEST_F(PhysicsTest, BouncinessCombines) {
    PhysicsMaterial rubber(0.6f, 0.6f, 0.9f, Combine::Average, Combine::Maximum);
    Ground();
    Rigidbody* ball = DynamicSphere("Ball", Vector3(0.0f, 3.0f, 0.0f));
    ball->GetComponent<SphereCollider>()->SetMaterial(&rubber);
    Rigidbody* clay = DynamicSphere("Clay", Vector3(5.0f, 3.0f, 0.0f));
    float ballPeak = 0.0f, clayPeak = 0.0f;
    bool ballLanded = false, clayLanded = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        ballLanded = ballLanded || ball->velocity().y > 0.5f;
        clayLanded = clayLanded || clay->position().y < 0.6f;
        if (ballLanded) ballPeak = std::max(ballPeak, ball->position().y);
        if (clayLanded) clayPeak = std::max(clayPeak, clay->position().y);
    }
    EXPECT_GT(ballPeak, 1.5f) << "bounces back most of the way up";
    EXPECT_LT(clayPeak, 0.6f) << "no bounce";
}

}  // namespace
