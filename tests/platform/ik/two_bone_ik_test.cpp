// Two-bone IK on an arm: reachable targets are met, bone lengths kept and the elbow bends the way it
// did; targets out of reach (too far or too close) leave a sane, straight or folded arm.
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ik/two_bone_ik.h"
#include "tests/platform/animation/fixture.h"

namespace ik_test {
namespace {

using platform::Transform;
using platform::Vector3;

const Vector3 kHand{0.0f, -0.25f, 0.0f};
const Vector3 kBack{0.0f, 0.0f, -1.0f};

class TwoBoneIK : public animation_test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        arm = platform::GameObject::Create("arm")->transform();
        arm->SetPosition({0.0f, 1.0f, 0.0f});
        forearm = platform::GameObject::Create("forearm", arm)->transform();
        forearm->SetLocalPosition({0.0f, -0.3f, 0.0f});
        Rest();
    }
    // Hanging down, the elbow slightly bent with the hand forward: the elbow points back.
    void Rest() {
        arm->SetLocalRotation(platform::IdentityRotation());
        forearm->SetLocalRotation(platform::AngleAxis(-20.0f, platform::axes::kRight));
    }
    Vector3 Hand() const { return forearm->TransformPoint(kHand); }
    float Upper() const { return glm::length(forearm->position() - arm->position()); }
    float Lower() const { return glm::length(Hand() - forearm->position()); }
    // How far the elbow sticks out behind the shoulder-to-hand line.
    float ElbowBehind() const {
        const Vector3 a = arm->position();
        const Vector3 line = glm::normalize(Hand() - a);
        Vector3 out = forearm->position() - a;
        out -= line * glm::dot(out, line);
        return glm::dot(out, kBack);
    }

    Transform* arm = nullptr;
    Transform* forearm = nullptr;
};

TEST_F(TwoBoneIK, PutsTheHandOnReachableTargets) {
    const Vector3 targets[] = {
        {0.2f, 0.8f, 0.3f}, {0.0f, 0.6f, 0.2f},    {-0.3f, 1.2f, 0.1f},
        {0.1f, 1.0f, 0.5f}, {0.0f, 0.4505f, 0.0f}, {0.05f, 0.95f, 0.12f},
    };
    for (const Vector3& target : targets) {
        SCOPED_TRACE(::testing::Message() << target.x << " " << target.y << " " << target.z);
        Rest();
        const float left = platform::SolveTwoBoneIK(*arm, *forearm, kHand, target, kBack);
        EXPECT_LT(left, 1e-4f);
        EXPECT_LT(glm::length(Hand() - target), 1e-4f);
        EXPECT_NEAR(Upper(), 0.3f, 1e-5f);
        EXPECT_NEAR(Lower(), 0.25f, 1e-5f);
        EXPECT_GE(ElbowBehind(), -1e-5f) << "the elbow keeps bending backwards";
    }
}

TEST_F(TwoBoneIK, AStraightArmBendsTheWayTheHintSays) {
    forearm->SetLocalRotation(platform::IdentityRotation());
    const Vector3 target{0.0f, 0.7f, 0.1f};
    EXPECT_LT(platform::SolveTwoBoneIK(*arm, *forearm, kHand, target, kBack), 1e-4f);
    EXPECT_GT(ElbowBehind(), 0.05f);
}

TEST_F(TwoBoneIK, OutOfReachStaysSane) {
    // Too far: stretched straight towards it.
    const Vector3 far{0.0f, 1.0f, 2.0f};
    const float left = platform::SolveTwoBoneIK(*arm, *forearm, kHand, far, kBack);
    EXPECT_NEAR(left, 2.0f - 0.55f, 1e-3f);
    const Vector3 reached = Hand() - arm->position();
    EXPECT_NEAR(glm::length(reached), 0.55f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(reached), Vector3(0, 0, 1)), 1.0f, 1e-5f);
    EXPECT_NEAR(Upper(), 0.3f, 1e-5f);
    EXPECT_NEAR(Lower(), 0.25f, 1e-5f);

    // Too close for the forearm to fold that far: folded as far as it goes, lengths kept.
    const Vector3 near = arm->position() + Vector3(0.0f, -0.01f, 0.02f);
    platform::SolveTwoBoneIK(*arm, *forearm, kHand, near, kBack);
    EXPECT_TRUE(std::isfinite(Hand().x) && std::isfinite(Hand().y) && std::isfinite(Hand().z));
    EXPECT_NEAR(glm::length(Hand() - arm->position()), 0.05f, 1e-3f);
    EXPECT_NEAR(Upper(), 0.3f, 1e-5f);
    EXPECT_NEAR(Lower(), 0.25f, 1e-5f);

    // On the shoulder itself, or not a number: nothing to aim at; the arm is left alone.
    const platform::Quaternion before = arm->rotation();
    platform::SolveTwoBoneIK(*arm, *forearm, kHand, arm->position(), kBack);
    platform::SolveTwoBoneIK(*arm, *forearm, kHand, Vector3(NAN, 0.0f, 0.0f), kBack);
    EXPECT_EQ(arm->rotation(), before);
}

TEST_F(TwoBoneIK, TheWeightMovesTheHandPartWay) {
    const Vector3 start = Hand();
    const Vector3 target{0.15f, 0.75f, 0.25f};
    platform::SolveTwoBoneIK(*arm, *forearm, kHand, target, kBack, 0.0f);
    EXPECT_EQ(Hand(), start);
    platform::SolveTwoBoneIK(*arm, *forearm, kHand, target, kBack, 0.5f);
    EXPECT_LT(glm::length(Hand() - (start + target) * 0.5f), 1e-4f);
}

}  // namespace
}  // namespace ik_test
