// Once warm, updating animators allocates nothing: not for blending, transitions, interrupted fades,
// parameter changes by name, state queries, root motion or events.
#include "tests/platform/animation/fixture.h"
#include "tests/support/alloc_counter.h"

namespace animation_test {
namespace {

using platform::Animator;

class Allocation : public AnimationTest {};

// One second of everything the test controller can do, driven by the frame index.
void Drive(Animator* aAnimator, int aFrame, int& aEvents) {
    const float dt = 1.0f / 60.0f;
    aAnimator->SetFloat("Forward", (aFrame % 120) / 120.0f, 0.1f, dt);
    aAnimator->SetFloat("Turn", (aFrame % 40) < 20 ? 0.5f : -0.5f);
    aAnimator->SetBool("Carry", (aFrame / 30) % 2 == 0);
    aAnimator->SetBool("Seat", (aFrame % 60) > 45);
    aAnimator->SetInteger("Mode", (aFrame % 90) == 10 ? 2 : 1);
    if (aFrame % 50 == 0) aAnimator->SetTrigger("Hop");
    if (aFrame % 45 == 0) aAnimator->CrossFadeInFixedTime("Chop", 0.1f, 3);
    if (aFrame % 70 == 5) {
        aAnimator->CrossFadeInFixedTime("Sleep", 0.3f);
        aAnimator->CrossFadeInFixedTime("Locomotion", 0.3f);  // interrupts: fades from a frozen pose
    }
    aAnimator->Advance(dt);
    aEvents += aAnimator->GetCurrentAnimatorStateInfo(0).IsName("Locomotion") ? 1 : 0;
    aEvents += aAnimator->IsInTransition(1) ? 1 : 0;
}

TEST_F(Allocation, UpdatesAllocateNothingOnceWarm) {
    platform::GameObject* character = BuildCharacter("character", true);
    Animator* animator = Animate(character);
    int events = 0;
    int impacts = 0;
    animator->EventAnimationEvent.Subscribe([&impacts](const platform::AnimationEventInfo&) { ++impacts; });
    for (int frame = 0; frame < 300; ++frame)
        Drive(animator, frame, events);

    quarrow::test::AllocationCounter counter;
    for (int frame = 300; frame < 1500; ++frame)
        Drive(animator, frame, events);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(impacts, 20);
    EXPECT_GT(events, 0);
}

}  // namespace
}  // namespace animation_test
