// Root motion: characters move by the speeds their clips define, blended by "Forward", turn by "Turn",
// and the deltas go to a receiver, or to the transform.
#include <cmath>

#include "platform/core/math.h"
#include "platform/runtime/application.h"
#include "tests/platform/animation/fixture.h"

namespace animation_test {
namespace {

using platform::Animator;
using platform::Quaternion;
using platform::Vector3;

// Adds up what root motion hands over, as a character controller does.
class MoveRecorder : public platform::Component, public platform::IRootMotionReceiver {
    QUARROW_TYPE(MoveRecorder, platform::Component)
public:
    void OnAnimatorMove(const Vector3& aDeltaPosition, const Quaternion& aDeltaRotation) override {
        position += aDeltaPosition;
        rotation = aDeltaRotation * rotation;
        ++calls;
    }
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int calls = 0;
};

class RootMotion : public AnimationTest {};

TEST_F(RootMotion, ForwardBlendsTheClipSpeeds) {
    struct Case {
        float forward;
        float metresPerSecond;
    };
    // The tree's thresholds sit at 0, 0.5 and 1 (idle, walk at 2.0, run at 4.5); between them the
    // speeds mix linearly.
    const Case cases[] = {{0.0f, 0.0f},   {0.25f, 1.0f}, {0.5f, 2.0f},
                          {0.75f, 3.25f}, {1.0f, 4.5f},  {1.5f, 4.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        platform::GameObject* character = BuildCharacter();
        Animator* animator = Animate(character);
        animator->SetFloat("Forward", c.forward);
        Run(animator, 2.0f);
        const Vector3 p = character->transform()->position();
        EXPECT_NEAR(p.z, 2.0f * c.metresPerSecond, 1e-3f);
        EXPECT_NEAR(p.x, 0.0f, 1e-5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(animator->velocity().z, c.metresPerSecond, 1e-3f);
        platform::World::Current().DestroyImmediate(character);
    }
}

TEST_F(RootMotion, WalksAlongItsFacingAndStopsWhenForwardDropsToZero) {
    platform::GameObject* character = BuildCharacter();
    character->transform()->SetEulerAngles({0, 90, 0});  // facing +x
    Animator* animator = Animate(character);
    animator->SetFloat("Forward", 0.5f);
    Run(animator, 1.0f);
    EXPECT_NEAR(character->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(character->transform()->position().z, 0.0f, 1e-4f);

    animator->SetFloat("Forward", 0.0f);
    const Vector3 stoppedAt = character->transform()->position();
    Run(animator, 1.0f);
    EXPECT_NEAR(glm::length(character->transform()->position() - stoppedAt), 0.0f, 1e-6f);
    EXPECT_EQ(animator->deltaPosition(), Vector3(0.0f));
}

TEST_F(RootMotion, TurnTurnsTheCharacterToTheLeftWhenPositive) {
    platform::GameObject* character = BuildCharacter();
    Animator* animator = Animate(character);
    animator->SetFloat("Turn", 1.0f);  // the state turns 90 degrees per second per unit of Turn
    Run(animator, 1.0f);
    const Vector3 forward = character->transform()->forward();
    EXPECT_NEAR(forward.x, -1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);

    animator->SetFloat("Turn", -0.5f);
    Run(animator, 2.0f);
    EXPECT_NEAR(character->transform()->forward().z, 1.0f, 1e-3f);

    // Walking while turning bends the path: a quarter circle at 2 m/s, turning 90 degrees in a second.
    platform::GameObject* walker = BuildCharacter("walker");
    Animator* walking = Animate(walker);
    walking->SetFloat("Forward", 0.5f);
    walking->SetFloat("Turn", 1.0f);
    Run(walking, 1.0f, 1.0f / 240.0f);
    const float radius = 2.0f / (3.14159265f / 2.0f);
    EXPECT_NEAR(walker->transform()->position().x, -radius, 0.02f);
    EXPECT_NEAR(walker->transform()->position().z, radius, 0.02f);
}

TEST_F(RootMotion, AReceiverGetsTheDeltasInsteadOfTheTransform) {
    platform::GameObject* character = BuildCharacter();
    character->transform()->SetEulerAngles({0, 180, 0});  // facing -z
    MoveRecorder* recorder = character->AddComponent<MoveRecorder>();
    Animator* animator = Animate(character);
    animator->SetFloat("Forward", 1.0f);
    animator->SetFloat("Turn", -1.0f);
    Run(animator, 0.5f);
    EXPECT_EQ(recorder->calls, 30);
    EXPECT_EQ(character->transform()->position(), Vector3(0.0f));  // the receiver decides what moves
    // World space, along the facing at each update (the object itself did not turn).
    EXPECT_NEAR(recorder->position.z, -2.25f, 1e-3f);
    EXPECT_NEAR(platform::RotationToEuler(recorder->rotation).y, 45.0f, 1e-2f);

    // A receiver elsewhere, set by hand.
    platform::GameObject* other = platform::GameObject::Create("controller");
    MoveRecorder* elsewhere = other->AddComponent<MoveRecorder>();
    animator->SetRootMotionReceiver(elsewhere);
    Run(animator, 0.5f);
    EXPECT_EQ(recorder->calls, 30);
    EXPECT_EQ(elsewhere->calls, 30);

    // Back to the default one, on the animator's own object; nothing else starts over.
    animator->ClearRootMotionReceiver();
    Run(animator, 0.5f);
    EXPECT_EQ(recorder->calls, 60);
    EXPECT_NEAR(animator->GetFloat("Forward"), 1.0f, 1e-6f);
    animator->SetRootMotionReceiver(elsewhere);

    // Once the receiver is gone the transform moves again (applyRootMotion is on by default).
    platform::World::Current().DestroyImmediate(other);
    animator->SetFloat("Turn", 0.0f);
    Run(animator, 0.5f);
    EXPECT_NEAR(character->transform()->position().z, -2.25f, 1e-2f);
}

TEST_F(RootMotion, WithoutReceiverAndApplyRootMotionNothingMoves) {
    platform::GameObject* character = BuildCharacter();
    Animator* animator = Animate(character);
    animator->SetApplyRootMotion(false);
    animator->SetFloat("Forward", 1.0f);
    Run(animator, 1.0f);
    EXPECT_EQ(character->transform()->position(), Vector3(0.0f));
    EXPECT_NEAR(animator->deltaPosition().z, 4.5f / 60.0f, 1e-5f);  // still measured
}

TEST_F(RootMotion, SpeedScalesTimeAndMotion) {
    platform::GameObject* character = BuildCharacter();
    Animator* animator = Animate(character);
    animator->SetSpeed(1.5f);
    animator->SetFloat("Forward", 0.5f);
    Run(animator, 1.0f);
    EXPECT_NEAR(character->transform()->position().z, 3.0f, 1e-3f);
    // One and a half seconds of a 0.6 s cycle.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-3f);
}

class PhysicsStep : public AnimationTest {};

TEST_F(PhysicsStep, TheAnimatorAdvancesPerPhysicsStepWhenAnimatingPhysics) {
    platform::ApplicationSettings settings;
    settings.fixedDeltaTime = 0.02f;
    platform::Application app(settings);
    platform::GameObject* character = BuildCharacter();
    MoveRecorder* recorder = character->AddComponent<MoveRecorder>();
    Animator* animator = Animate(character);
    animator->SetAnimatePhysics(true);
    animator->SetFloat("Forward", 0.5f);

    // Frames of 1/60 s: two physics steps every three frames.
    for (int i = 0; i < 60; ++i)
        app.Frame(1.0f / 60.0f);
    // The first frame only starts the components; 59 frames then hold 49 or 50 steps.
    EXPECT_GE(recorder->calls, 49);
    EXPECT_LE(recorder->calls, 50);
    EXPECT_NEAR(recorder->position.z, recorder->calls * 0.02f * 2.0f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, recorder->calls * 0.02f / 0.6f,
                1e-3f);

    // Back to the frame: one update per frame.
    animator->SetAnimatePhysics(false);
    const int before = recorder->calls;
    for (int i = 0; i < 30; ++i)
        app.Frame(1.0f / 60.0f);
    EXPECT_EQ(recorder->calls - before, 30);
}

TEST_F(PhysicsStep, InTheFrameItAdvancesOncePerFrameByTheFrameTime) {
    platform::ApplicationSettings settings;
    settings.fixedDeltaTime = 0.02f;
    platform::Application app(settings);
    platform::GameObject* character = BuildCharacter();
    Animator* animator = Animate(character);
    animator->SetFloat("Forward", 1.0f);
    app.Frame(0.1f);
    for (int i = 0; i < 10; ++i)
        app.Frame(0.05f);
    EXPECT_NEAR(character->transform()->position().z, (0.1f + 10 * 0.05f) * 4.5f, 1e-3f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f / 0.4f, 1e-4f);
}

}  // namespace
}  // namespace animation_test
