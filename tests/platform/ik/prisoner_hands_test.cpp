// The game's prisoner with its hand IK: cuffed, the hands sit on the cuff targets while it walks;
// eating, they follow the targets that move between the plate and the mouth while it sits.
#include <cmath>

#include "platform/ik/full_body_ik.h"
#include "platform/runtime/application.h"
#include "tests/platform/animation/fixture.h"

namespace ik_test {
namespace {

using platform::FullBodyIK;
using platform::IKEffectorType;
using platform::Vector3;

// Runs hand IK at full weight on the game's own prisoner and controller, and measures how far the
// hands end up from their targets. The fixture points the resources at the game's assets, builds
// the character and gives both hands targets that are its children. One test walks it with fixed
// targets; the other seats it and moves the targets before each frame.
class PrisonerHands : public animation_test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // Has to come before Animate, whose controller path is looked up under this root.
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
        app = std::make_unique<platform::Application>();
        prisoner = BuildCharacter("prisoner_1");
        animator = Animate(prisoner, "Animation/prisoner_controller");
        ik = prisoner->AddComponent<FullBodyIK>();
        left = Part("leftTarget", prisoner->transform(), {-0.06f, 0.78f, 0.28f})->transform();
        right = Part("rightTarget", prisoner->transform(), {0.06f, 0.78f, 0.28f})->transform();
        ik->leftHand().target = left;
        ik->rightHand().target = right;
        ik->leftHand().positionWeight = 1.0f;
        ik->rightHand().positionWeight = 1.0f;
    }
    void TearDown() override {
        app.reset();
        AnimationTest::TearDown();
    }
    // Returns the worse of the two hands, so one bound covers both.
    float Miss() const {
        return std::max(glm::length(ik->HandPosition(IKEffectorType::LeftHand) - left->position()),
                        glm::length(ik->HandPosition(IKEffectorType::RightHand) - right->position()));
    }

    std::unique_ptr<platform::Application> app;
    platform::GameObject* prisoner = nullptr;
    platform::Animator* animator = nullptr;
    FullBodyIK* ik = nullptr;
    platform::Transform* left = nullptr;
    platform::Transform* right = nullptr;
};

TEST_F(PrisonerHands, CuffedHandsStayOnTheCuffsWhileWalking) {
    animator->SetBool("Cuffed", true);
    animator->SetFloat("Forward", 0.5f);
    for (int i = 0; i < 120; ++i) {
        app->Frame(1.0f / 60.0f);
        ASSERT_LT(Miss(), 2e-3f) << "frame " << i;
    }
    // Two seconds of walking; without this check, a character standing still would pass as well.
    EXPECT_GT(prisoner->transform()->position().z, 3.5f);
}

TEST_F(PrisonerHands, EatingHandsFollowTheirTargetsFromPlateToMouth) {
    animator->SetBool("Seat", true);
    animator->SetBool("Eat", true);
    // A third of a second for the seated pose to take hold before the misses are recorded.
    for (int i = 0; i < 20; ++i)
        app->Frame(1.0f / 60.0f);
    float worst = 0.0f;
    // 96 frames are 1.6 s, two full rounds of 0.8 s.
    for (int i = 0; i < 96; ++i) {
        // Two items, 0.4 s each way, the second reversed.
        const float t = std::fmod(i / 60.0f, 0.8f);
        // A triangle wave: s climbs from 0 to 1 in the first 0.4 s and falls back in the next. At
        // t = 0.2 and again at t = 0.6 it is 0.5.
        const float s = t < 0.4f ? t / 0.4f : 2.0f - t / 0.4f;
        left->SetLocalPosition(glm::mix(Vector3(-0.12f, 0.80f, 0.42f), Vector3(-0.04f, 1.06f, 0.22f), s));
        right->SetLocalPosition(
            glm::mix(Vector3(0.12f, 0.80f, 0.42f), Vector3(0.04f, 1.06f, 0.22f), 1.0f - s));
        app->Frame(1.0f / 60.0f);
        // Measured after the frame, against the targets set just before it, so a hand lagging one
        // frame behind would show up here.
        worst = std::max(worst, Miss());
    }
    EXPECT_LT(worst, 2e-3f);
}

}  // namespace
}  // namespace ik_test
