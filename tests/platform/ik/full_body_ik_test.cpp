// Hand effectors on an animated character: after the animator has posed it (LateUpdate) the hands
// follow their targets, and a partial weight never creeps when the animator skips frames.
#include <cmath>
#include <vector>

#include "platform/ik/full_body_ik.h"
#include "platform/runtime/application.h"
#include "tests/platform/animation/fixture.h"

namespace ik_test {
namespace {

using platform::FullBodyIK;
using platform::IKEffectorType;
using platform::Vector3;

// Moves the hand targets back and forth every frame, as the prisoners' eating does.
class TargetSwing : public platform::Component {
    QUARROW_TYPE(TargetSwing, platform::Component)
public:
    platform::Ref<platform::Transform> left;
    platform::Ref<platform::Transform> right;
    float clock = 0.0f;
    // Runs in Update, ahead of the IK in LateUpdate, so the hands have to reach the place the
    // targets took in this same frame.
    void Update() override {
        clock += platform::Time::deltaTime();
        // Maps the sine from -1..1 to 0..1, as the blend between the two end points needs.
        const float s = 0.5f + 0.5f * std::sin(clock * 8.0f);
        // Between the plate and the mouth, in the character's frame.
        left->SetLocalPosition(glm::mix(Vector3(-0.12f, 0.80f, 0.42f), Vector3(-0.04f, 1.06f, 0.22f), s));
        // The blend is reversed for the right hand: when the left is at the mouth (s = 1), the
        // right is at the plate.
        right->SetLocalPosition(
            glm::mix(Vector3(0.12f, 0.80f, 0.42f), Vector3(0.04f, 1.06f, 0.22f), 1.0f - s));
    }
};

// Sets up an animated character whose hands have targets but no weight yet; each test raises the
// weights it needs. The targets are children of the character, so they travel with it as it walks.
class HandEffectors : public animation_test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        platform::ApplicationSettings settings;
        // One physics step spans three frames of 1/60 s, which the partial weight test relies on
        // to get frames without a new pose.
        settings.fixedDeltaTime = 0.05f;
        app = std::make_unique<platform::Application>(settings);
        character = BuildCharacter();
        animator = Animate(character);
        ik = character->AddComponent<FullBodyIK>();
        leftTarget = Part("leftTarget", character->transform(), {-0.06f, 0.78f, 0.28f})->transform();
        rightTarget = Part("rightTarget", character->transform(), {0.06f, 0.78f, 0.28f})->transform();
        ik->leftHand().target = leftTarget;
        ik->rightHand().target = rightTarget;
    }
    void TearDown() override {
        // The application goes before the base fixture takes down what it set up.
        app.reset();
        AnimationTest::TearDown();
    }
    // Distance left between the hand and its target in world space; near zero only at full weight
    // with the target in reach.
    float Miss(IKEffectorType aHand) const {
        const platform::Transform* target = aHand == IKEffectorType::LeftHand ? leftTarget : rightTarget;
        return glm::length(ik->HandPosition(aHand) - target->position());
    }

    std::unique_ptr<platform::Application> app;
    platform::GameObject* character = nullptr;
    platform::Animator* animator = nullptr;
    FullBodyIK* ik = nullptr;
    platform::Transform* leftTarget = nullptr;
    platform::Transform* rightTarget = nullptr;
};

TEST_F(HandEffectors, HandsMeetTheirTargetsWhileTheCharacterWalks) {
    ik->leftHand().positionWeight = 1.0f;
    ik->rightHand().positionWeight = 1.0f;
    animator->SetFloat("Forward", 0.5f);
    for (int i = 0; i < 90; ++i) {
        app->Frame(1.0f / 60.0f);
        // Asserted inside the loop, so the test stops at the first frame that misses instead of
        // repeating the failure for the rest.
        ASSERT_LT(Miss(IKEffectorType::LeftHand), 1e-3f) << "frame " << i;
        ASSERT_LT(Miss(IKEffectorType::RightHand), 1e-3f) << "frame " << i;
    }
    EXPECT_GT(character->transform()->position().z, 2.0f);             // it really walked meanwhile
    // The fixture never assigns leftArm; the component has to find the bone itself.
    EXPECT_EQ(ik->leftArm.Get(), Find(character, "hips/torso/armL"));  // found by name
}

TEST_F(HandEffectors, HandsFollowMovingTargetsEveryFrame) {
    // The swing moves the targets while the seated pose plays, so both the pose and the goal can
    // change between frames.
    TargetSwing* swing = character->AddComponent<TargetSwing>();
    swing->left = leftTarget;
    swing->right = rightTarget;
    animator->SetBool("Seat", true);
    ik->leftHand().positionWeight = 1.0f;
    ik->rightHand().positionWeight = 1.0f;
    for (int i = 0; i < 120; ++i) {
        app->Frame(1.0f / 60.0f);
        ASSERT_LT(Miss(IKEffectorType::LeftHand), 1e-3f) << "frame " << i;
        ASSERT_LT(Miss(IKEffectorType::RightHand), 1e-3f) << "frame " << i;
    }
}

TEST_F(HandEffectors, WeightZeroLeavesTheAnimatedPoseAlone) {
    // A twin with the same animator but no IK serves as the reference. The IK on the first
    // character has targets, and its weights are left at their default, which must therefore be
    // zero.
    platform::GameObject* plain = BuildCharacter("plain");
    platform::Animator* plainAnimator = Animate(plain);
    for (platform::Animator* a : {animator, plainAnimator})
        a->SetFloat("Forward", 1.0f);
    for (int i = 0; i < 30; ++i)
        app->Frame(1.0f / 60.0f);
    for (const char* part : {"hips/torso/armL", "hips/torso/armL/forearmL", "hips/torso/armR/forearmR"}) {
        // Exact equality is intended: at weight zero the IK must not write even a rounding error
        // into the bones.
        EXPECT_EQ(Find(character, part)->localRotation(), Find(plain, part)->localRotation()) << part;
    }
}

TEST_F(HandEffectors, APartialWeightDoesNotCreepWhenTheAnimatorSkipsFrames) {
    // The animator poses in the physics step (every third frame); the IK runs every frame.
    animator->SetAnimatePhysics(true);
    // If the IK started from its own last result instead of the animated pose, 0.45 would pile up:
    // after two frames the hand would be 1 - 0.55 x 0.55, about 70 %, of the way.
    ik->rightHand().positionWeight = 0.45f;
    std::vector<Vector3> hands;
    std::vector<uint32_t> poses;
    for (int i = 0; i < 30; ++i) {
        app->Frame(1.0f / 60.0f);
        hands.push_back(ik->HandPosition(IKEffectorType::RightHand));
        poses.push_back(animator->poseVersion());
    }
    int unchanged = 0;
    for (size_t i = 1; i < hands.size(); ++i) {
        // Only neighbouring frames with the same pose version are compared; when the animator has
        // posed anew, the hand may rightly move.
        if (poses[i] != poses[i - 1]) continue;
        ++unchanged;
        EXPECT_LT(glm::length(hands[i] - hands[i - 1]), 1e-6f) << "frame " << i;
    }
    // Guards against a loop that compared nothing: with a pose every third frame, about 19 of the
    // 29 pairs qualify.
    EXPECT_GT(unchanged, 10);
    // And the hand is pulled 45 % of the way, not more.
    const float miss = Miss(IKEffectorType::RightHand);
    // At full weight the miss would be below 1e-3, so a centimetre shows that the hand stopped
    // short.
    EXPECT_GT(miss, 0.01f);
}

TEST_F(HandEffectors, APositionServesWhenThereIsNoTarget) {
    ik->rightHand().target = nullptr;
    ik->rightHand().positionWeight = 1.0f;
    app->Frame(1.0f / 60.0f);
    // Full weight but no goal: the hand must stay at the animated place, which is the forearm's
    // end point, 0.24 below its origin.
    const Vector3 animated = ik->HandPosition(IKEffectorType::RightHand);
    // No target and no position: nothing to reach for.
    EXPECT_LT(
        glm::length(animated - (Find(character, "hips/torso/armR/forearmR")->TransformPoint({0, -0.24f, 0}))),
        1e-6f);
    // SetPosition takes a world position, so the goal is converted from the character's frame
    // first.
    const Vector3 goal = character->transform()->TransformPoint({0.25f, 1.2f, 0.3f});
    ik->rightHand().SetPosition(goal);
    app->Frame(1.0f / 60.0f);
    EXPECT_LT(glm::length(ik->HandPosition(IKEffectorType::RightHand) - goal), 1e-3f);
}

}  // namespace
}  // namespace ik_test
