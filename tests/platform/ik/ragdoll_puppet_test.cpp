// The puppet state: knocked over, lying, getting up, normal again; boosts that shield it; the fall
// pose on top of the animated one.
#include <string>
#include <vector>

#include "platform/ik/puppet_booster.h"
#include "platform/ik/ragdoll_puppet.h"
#include "platform/runtime/application.h"
#include "tests/platform/animation/fixture.h"

namespace ik_test {
namespace {

using platform::PuppetState;
using platform::RagdollPuppet;
using platform::Vector3;

// Drives a puppet through being knocked over, lying, getting up and standing again, by stepping an
// application at 60 frames per second. The fixture records each state change as a name, so a test
// can check the whole sequence, and reads the fall from the direction of the hips' up axis.
// Timings add up across successive calls to step frames. One test uses a body without an animator,
// where the puppet alone has to restore the pose.
class Puppet : public animation_test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        app = std::make_unique<platform::Application>();
        character = BuildCharacter();
        animator = Animate(character);
        puppet = character->AddComponent<RagdollPuppet>();
        puppet->EventStateChanged.Subscribe(
            [this](PuppetState aState) { states.push_back(std::string(platform::EnumToName(aState))); });
        hips = Find(character, "hips");
        // Lets the animator pose the character before a test begins.
        Frames(0.1f);
    }
    void TearDown() override {
        app.reset();
        AnimationTest::TearDown();
    }
    void Frames(float aSeconds) {
        // Adding a half rounds to the nearest frame; plain truncation could lose one when the
        // product falls just under a whole number. 0.85 s gives 51 frames.
        const int n = static_cast<int>(aSeconds * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i)
            app->Frame(1.0f / 60.0f);
    }
    // (0,1,0) when upright; when lying flat it points the way the body fell.
    Vector3 HipsUp() const { return hips->rotation() * Vector3(0, 1, 0); }

    std::unique_ptr<platform::Application> app;
    platform::GameObject* character = nullptr;
    platform::Animator* animator = nullptr;
    RagdollPuppet* puppet = nullptr;
    platform::Transform* hips = nullptr;
    std::vector<std::string> states;
};

TEST_F(Puppet, AKnockedPuppetFallsLiesGetsUpAndIsNormalAgain) {
    EXPECT_TRUE(puppet->IsNormal());
    ASSERT_TRUE(puppet->Knock({0, 0, 1}));  // pushed forward
    EXPECT_FALSE(puppet->IsNormal());
    EXPECT_EQ(puppet->state(), PuppetState::Knocked);
    // A puppet that is not in its normal state refuses another knock, so the fall does not start
    // over.
    EXPECT_FALSE(puppet->Knock({0, 0, 1}));  // already down

    Frames(0.6f);  // fallen flat (0.5 s)
    EXPECT_NEAR(HipsUp().z, 1.0f, 1e-3f);
    EXPECT_NEAR(hips->position().y, puppet->liftHeight, 1e-3f);  // on the floor, not in it
    // The hips stand at 0.62; tipping about the feet carries them about that far forward, while
    // turning in place would leave z near 0.
    EXPECT_GT(hips->position().z, 0.5f);                         // tipped about the feet

    Frames(1.5f);
    // 2.1 s after the knock it is getting up, and at 2.95 s it is normal.
    EXPECT_EQ(puppet->state(), PuppetState::GettingUp);
    Frames(0.85f);
    EXPECT_TRUE(puppet->IsNormal());
    EXPECT_EQ(states, (std::vector<std::string>{"Knocked", "GettingUp", "Normal"}));
    Frames(0.1f);
    EXPECT_NEAR(HipsUp().y, 1.0f, 1e-5f);
    EXPECT_NEAR(hips->localPosition().y, 0.62f, 1e-5f);
}

TEST_F(Puppet, TheFallFollowsTheKnockInTheCharactersFrame) {
    character->transform()->SetEulerAngles({0, 90, 0});  // facing +x
    ASSERT_TRUE(puppet->Knock({0, 0, -1}));              // pushed towards world -z: the character's left
    Frames(0.6f);
    // The push is given in world space, so the body must lie along world -z even though the
    // character is turned.
    EXPECT_NEAR(HipsUp().z, -1.0f, 1e-3f);
    ASSERT_TRUE(puppet->state() == PuppetState::Knocked);
    // Recover ends the fall at once: state and pose are checked without running another frame.
    puppet->Recover();
    EXPECT_TRUE(puppet->IsNormal());
    EXPECT_NEAR(HipsUp().y, 1.0f, 1e-5f);
}

TEST_F(Puppet, BoostsShieldAgainstKnocksAndWearOff) {
    platform::PuppetBooster booster;
    booster.immunity = 1.0f;
    booster.impulseMlp = 2.0f;
    booster.Boost(*puppet);
    EXPECT_FLOAT_EQ(puppet->immunity(), 1.0f);
    EXPECT_FLOAT_EQ(puppet->impulseMlp(), 2.0f);
    // Full immunity lets nothing through: 10 x (1 - 1) is 0.
    EXPECT_FALSE(puppet->Knock({0, 0, 1}, 10.0f));
    Frames(0.5f);  // falls off at 1 per second
    EXPECT_NEAR(puppet->immunity(), 0.5f, 0.02f);
    // The multiplier falls back towards 1, not 0: from 2 it reaches 1.5 after half a second.
    EXPECT_NEAR(puppet->impulseMlp(), 1.5f, 0.02f);
    EXPECT_FALSE(puppet->Knock({0, 0, 1}, 0.9f));  // 0.9 x half gets through less than the threshold of 0.5
    // 1.2 x 0.5 is 0.6, above the threshold, while 0.9 x 0.5 was only 0.45.
    EXPECT_TRUE(puppet->Knock({0, 0, 1}, 1.2f));
    // A weaker boost does not lower a stronger one.
    puppet->Boost(0.1f, 0.1f);
    // Had the weaker boost replaced the value, it would now be 0.1.
    EXPECT_GT(puppet->impulseMlp(), 1.0f);
}

TEST_F(Puppet, WithoutAnAnimatorTheBodyReturnsToItsOwnPose) {
    platform::GameObject* statue = BuildCharacter("statue");
    platform::Transform* statueHips = Find(statue, "hips");
    // A turn other than the identity, so that resetting the hips to zero instead of to their own
    // pose would be noticed.
    statueHips->SetLocalRotation(platform::EulerToRotation({0, 30, 0}));
    // Noted before the puppet is added, so the reference cannot contain anything it did.
    const Vector3 position = statueHips->localPosition();
    const platform::Quaternion rotation = statueHips->localRotation();
    RagdollPuppet* statuePuppet = statue->AddComponent<RagdollPuppet>();
    Frames(0.1f);
    ASSERT_TRUE(statuePuppet->Knock({1, 0, 0}));
    Frames(1.0f);
    EXPECT_NEAR((statueHips->rotation() * Vector3(0, 1, 0)).x, 1.0f, 1e-3f);
    Frames(2.0f);
    EXPECT_TRUE(statuePuppet->IsNormal());
    EXPECT_NEAR(glm::length(statueHips->localPosition() - position), 0.0f, 1e-5f);
    // Opposite quaternions are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(statueHips->localRotation(), rotation)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace ik_test
