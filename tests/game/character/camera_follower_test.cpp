// The camera rig: where it sits for a target, the jump on a new target and the glide after, the pitch's
// range, the floor under it, the side views, and the movement system focusing it on the hero.
#include <cmath>

#include "game/character/camera_follower.h"
#include "game/character/character_movement_system.h"
#include "tests/game/character/hero_fixture.h"

using namespace quarrow;
using platform::Vector3;

namespace {

class Camera : public quarrow::test::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        platform::GameObject* go = platform::World::Current().CreateObject("Main Camera");
        follower = go->AddComponent<CameraFollower>();
        // As the start scene authors it; the rig starts on the next frame.
        follower->distance = 20.0f;
        follower->maxDistance = 22.0f;
        target = platform::World::Current().CreateObject("Target");
        Frame();
    }
    // Where the rig should sit for the target at aAt with (yaw, pitch) and distance aDistance.
    static Vector3 Orbit(const Vector3& aAt, float aYaw, float aPitch, float aDistance) {
        return aAt + platform::EulerToRotation({aPitch, aYaw, 0}) * Vector3(0, 0, -aDistance);
    }
    Vector3 Position() const { return follower->transform()->position(); }

    CameraFollower* follower = nullptr;
    platform::GameObject* target = nullptr;
};

TEST_F(Camera, ANewTargetIsJumpedToInOneFrameAndFollowedSmoothlyAfter) {
    target->transform()->SetPosition({20, 0, 12});
    follower->FocusOn(target->transform());
    follower->Step(1.0f / 60.0f);
    const float d = follower->currentDistance();
    EXPECT_NEAR(glm::length(Position() - Orbit({20, 0, 12}, -90, 55, d)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(follower->transform()->forward(), glm::normalize(Vector3(20, 0, 12) - Position())),
                1.0f, 1e-4f)
        << "it looks at the target";
    // Behind (east of) and above the hero, as the level's camera.
    EXPECT_GT(Position().x, 20.0f);
    EXPECT_GT(Position().y, 10.0f);

    // The target moves 2 m: the rig glides (smooth-damped), arriving within a few tenths of a second.
    target->transform()->SetPosition({18, 0, 12});
    follower->Step(1.0f / 60.0f);
    const float first = glm::length(Position() - Orbit({18, 0, 12}, -90, 55, d));
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 2.0f);
    for (int i = 0; i < 30; ++i)
        follower->Step(1.0f / 60.0f);
    EXPECT_LT(glm::length(Position() - Orbit({18, 0, 12}, -90, 55, d)), 0.01f);

    // Another focus jumps again.
    platform::GameObject* other = platform::World::Current().CreateObject("Other");
    other->transform()->SetPosition({0, 0, 0});
    follower->FocusOn(other->transform());
    follower->Step(1.0f / 60.0f);
    EXPECT_NEAR(glm::length(Position() - Orbit({0, 0, 0}, -90, 55, d)), 0.0f, 1e-3f);
}

TEST_F(Camera, PitchIsBroughtIntoRangeAndClampedAndTheDistanceStaysWithinItsLimits) {
    struct Case {
        float pitch;
        float used;
    };
    const Case cases[] = {
        {400.0f, 40.0f}, {-400.0f, -40.0f}, {100.0f, 80.0f}, {-60.0f, -40.0f}, {55.0f, 55.0f}};
    follower->FocusOn(target->transform());
    for (const Case& c : cases) {
        follower->SetAngles(-90.0f, c.pitch);
        follower->ResetPosition();
        follower->Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(follower->mouseY(), c.used) << c.pitch;
    }
    EXPECT_FLOAT_EQ(follower->currentDistance(), 20.0f) << "the authored distance, within its limits";
}

TEST_F(Camera, UnderALowRoofTheRigStaysAMetreAboveWhatIsBelowIt) {
    follower->FocusOn(target->transform());
    follower->ResetPosition();
    follower->Step(1.0f / 60.0f);
    const Vector3 open = Position();
    // A roof 0.5 m below where the rig would be.
    Block("Roof", open - Vector3(0, 0.5f, 0), {4, 0.2f, 4});
    follower->ResetPosition();
    follower->Step(1.0f / 60.0f);
    EXPECT_NEAR(Position().y, open.y - 0.5f + 1.0f, 1e-3f);
    EXPECT_NEAR(Position().x, open.x, 1e-3f);
}

TEST_F(Camera, WithLimitedRotationASideViewPullsTheYawIntoItsSector) {
    follower->limitRotation = true;
    follower->SetView(CameraView::LeftSide);
    EXPECT_FLOAT_EQ(follower->mouseX(), 60.0f);
    EXPECT_FLOAT_EQ(follower->mouseY(), 34.0f);
    follower->FocusOn(target->transform());
    follower->SetAngles(30.0f, 34.0f);
    float last = 30.0f;
    for (int i = 0; i < 10; ++i) {
        follower->Step(1.0f / 60.0f);
        EXPECT_GT(follower->mouseX(), last);
        EXPECT_LT(follower->mouseX(), 60.0f);
        last = follower->mouseX();
    }
    for (int i = 0; i < 300; ++i)
        follower->Step(1.0f / 60.0f);
    EXPECT_NEAR(follower->mouseX(), 60.0f, 0.01f);
    // The free view leaves the angles alone.
    follower->SetView(CameraView::Free);
    follower->SetAngles(30.0f, 34.0f);
    follower->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(follower->mouseX(), 30.0f);
}

TEST_F(Camera, TheMovementSystemFocusesItOnTheHeroAndOnNothingWhenTheHeroLeaves) {
    Floor();
    AddSystem<CharacterMovementSystem>();
    quarrow::test::TestHero hero = Character({5, 0, 5});
    EXPECT_EQ(follower->target.Get(), hero.object->transform());
    Frame();
    EXPECT_NEAR(glm::length(Position() - Orbit({5, 0, 5}, -90, 55, follower->currentDistance())), 0.0f,
                0.01f);
    moxwork::core::MoxEngine::RemoveEntity(hero.object->GetComponent<moxwork::core::MoxEntity>());
    EXPECT_EQ(follower->target.Get(), nullptr);
}

}  // namespace
