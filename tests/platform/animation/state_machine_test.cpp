// States and transitions: cross-fades, bools, triggers, integers, exit times, any-state transitions,
// Play, interrupted fades and the state queries.
#include "tests/platform/animation/fixture.h"

namespace animation_test {
namespace {

using platform::Animator;
using platform::AnimatorStateInfo;

class StateMachine : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        character = BuildCharacter();
        animator = Animate(character);
        hips = Find(character, "hips");
    }
    std::string Current(int aLayer = 0) const {
        return std::string(animator->GetCurrentAnimatorStateInfo(aLayer).name);
    }
    float HipsHeight() const { return hips->localPosition().y; }

    platform::GameObject* character = nullptr;
    Animator* animator = nullptr;
    platform::Transform* hips = nullptr;
};

TEST_F(StateMachine, StartsInEachLayersDefaultState) {
    EXPECT_EQ(animator->layerCount(), 5);
    EXPECT_EQ(Current(0), "Locomotion");
    EXPECT_EQ(Current(1), "Empty");  // named as the default
    EXPECT_EQ(Current(3), "Empty");  // the first state
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
    EXPECT_EQ(animator->GetLayerIndex("Action"), 3);
    EXPECT_EQ(animator->GetLayerIndex("Nothing"), -1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsValid());
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Sit")));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Base Layer.Sit")));
    EXPECT_FALSE(animator->HasState(1, Animator::StringToHash("Sit")));
}

TEST_F(StateMachine, ACrossFadeReachesItsTargetAfterItsDuration) {
    Run(animator, 0.5f);
    animator->SetBool("Seat", true);  // or the seat's own transition takes it back up at once
    animator->CrossFadeInFixedTime("Sit", 0.3f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));
    const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.IsName("Sit"));
    EXPECT_TRUE(next.IsName("Base Layer.Sit"));
    EXPECT_FALSE(next.IsName("Base Layer.Sleep"));
    EXPECT_EQ(next.fullPathHash, Animator::StringToHash("Base Layer.Sit"));
    EXPECT_FLOAT_EQ(next.normalizedTime, 0.0f);

    Run(animator, 0.15f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.15f,
                1e-4f);  // the sit clip lasts 1 s
    // Halfway: the hips are halfway down to the seat.
    EXPECT_NEAR(HipsHeight(), 0.62f - 0.1f, 1e-3f);

    Run(animator, 0.15f);
    EXPECT_FALSE(animator->IsInTransition(0));
    const AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(now.IsName("Sit"));
    EXPECT_NEAR(now.normalizedTime, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(now.length, 1.0f);
    EXPECT_NEAR(HipsHeight(), 0.62f - 0.2f, 1e-5f);

    // Starting some seconds in.
    animator->CrossFadeInFixedTime("Sleep", 0.2f, 0, 1.5f);
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);  // of a 3 s clip
}

TEST_F(StateMachine, BoolsSwitchBetweenSittingSleepingAndWalking) {
    animator->SetBool("Seat", true);
    animator->Advance(0.01f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Sit"));
    Run(animator, 0.3f);
    EXPECT_EQ(Current(), "Sit");

    // Sleep is reachable from any state, and keeps playing (not restarting) while the bool stays on.
    animator->SetBool("Sleep", true);
    Run(animator, 0.5f);
    EXPECT_EQ(Current(), "Sleep");
    Run(animator, 1.5f);
    EXPECT_EQ(Current(), "Sleep");
    // It started after the first of those updates.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (2.0f - 1.0f / 60.0f) / 3.0f, 1e-3f);
    EXPECT_NEAR(HipsHeight(), 0.62f - 0.48f, 1e-4f);

    animator->SetBool("Sleep", false);
    animator->SetBool("Seat", false);
    Run(animator, 0.5f);
    EXPECT_EQ(Current(), "Locomotion");
    EXPECT_NEAR(HipsHeight(), 0.62f, 1e-4f);
}

TEST_F(StateMachine, ATriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("Hop");
    EXPECT_TRUE(animator->IsTriggerSet("Hop"));
    animator->Advance(0.01f);
    EXPECT_FALSE(animator->IsTriggerSet("Hop"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Hop"));

    // The hop plays to its end once, then goes back by its exit time; nothing hops again.
    int hops = 0;
    bool wasHopping = false;
    for (int i = 0; i < 180; ++i) {
        animator->Advance(1.0f / 60.0f);
        const bool hopping = animator->GetCurrentAnimatorStateInfo(0).IsName("Hop");
        if (hopping && !wasHopping) ++hops;
        wasHopping = hopping;
    }
    EXPECT_EQ(hops, 1);
    EXPECT_EQ(Current(), "Locomotion");

    // Reset before any update: nothing happens.
    animator->SetTrigger("Hop");
    animator->ResetTrigger("Hop");
    Run(animator, 0.2f);
    EXPECT_EQ(Current(), "Locomotion");
    EXPECT_FALSE(animator->IsInTransition(0));

    // Set where no transition tests it, it waits until one does.
    animator->SetBool("Seat", true);
    Run(animator, 0.5f);
    animator->SetTrigger("Hop");
    Run(animator, 0.5f);
    EXPECT_EQ(Current(), "Sit");
    EXPECT_TRUE(animator->IsTriggerSet("Hop"));
    animator->SetBool("Seat", false);
    Run(animator, 0.3f);
    EXPECT_FALSE(animator->IsTriggerSet("Hop"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hop") ||
                animator->GetNextAnimatorStateInfo(0).IsName("Hop"));
}

TEST_F(StateMachine, IntegerConditionsAndZeroLengthTransitions) {
    EXPECT_EQ(animator->GetInteger("Mode"), 1);
    animator->SetInteger("Mode", 2);
    animator->Advance(0.01f);
    EXPECT_EQ(Current(), "Mode Two");  // no fade: at once
    EXPECT_FALSE(animator->IsInTransition(0));
    animator->SetInteger("Mode", 3);
    animator->Advance(0.01f);
    EXPECT_EQ(Current(), "Locomotion");
}

TEST_F(StateMachine, PlaySwitchesAtOnceAtTheGivenTime) {
    animator->Play("Sleep", 0, 0.25f);
    EXPECT_EQ(Current(), "Sleep");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->Play("Carry");  // any layer: the first that has it
    EXPECT_EQ(Current(1), "Carry");
    EXPECT_EQ(Current(4), "Carry");  // that layer's only state anyway

    LogCapture log;
    animator->Play("Nowhere");
    animator->Play("Nowhere");
    animator->Play("Carry", 0);
    EXPECT_EQ(log.lines().size(), 2u) << log.All();
    EXPECT_TRUE(log.Has("Play: no state 'Nowhere' on any layer")) << log.All();
    EXPECT_TRUE(log.Has("Play: no state 'Carry' on layer 'Base Layer'")) << log.All();
    EXPECT_EQ(Current(), "Sleep");
}

TEST_F(StateMachine, AnInterruptedFadeContinuesFromWhereItWas) {
    animator->SetBool("Seat", true);
    animator->CrossFadeInFixedTime("Sit", 0.4f);
    Run(animator, 0.2f);
    const float midway = HipsHeight();
    EXPECT_NEAR(midway, 0.62f - 0.1f, 1e-3f);

    animator->SetBool("Sleep", true);  // keeps it asleep once there
    animator->CrossFadeInFixedTime("Sleep", 0.4f);
    animator->Advance(0.0f);
    EXPECT_NEAR(HipsHeight(), midway, 1e-5f);  // no jump
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Sleep"));
    Run(animator, 0.2f);
    EXPECT_NEAR(HipsHeight(), (midway + (0.62f - 0.48f)) / 2.0f, 0.02f);
    Run(animator, 0.25f);
    EXPECT_EQ(Current(), "Sleep");
    EXPECT_NEAR(HipsHeight(), 0.62f - 0.48f, 1e-5f);
}

TEST_F(StateMachine, ExitTimeOnAOneShotLayerReturnsToTheEmptyState) {
    animator->CrossFadeInFixedTime("Chop", 0.1f, 3);
    Run(animator, 0.5f);
    EXPECT_EQ(Current(3), "Chop");
    Run(animator, 0.5f);
    EXPECT_EQ(Current(3), "Empty");
}

TEST_F(StateMachine, LayerWeights) {
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(4), 0.0f);  // authored
    animator->SetLayerWeight(4, 2.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(4), 1.0f);
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);  // the base layer always plays in full
}

}  // namespace
}  // namespace animation_test
