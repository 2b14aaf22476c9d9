// Parameters: defaults, damped floats, ids, and clear reports of names that do not exist or of the
// wrong type (once each, so that a mistake made every frame does not flood the log).
#include "tests/platform/animation/fixture.h"

namespace animation_test {
namespace {

using platform::Animator;

class Parameters : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        character = BuildCharacter();
        animator = Animate(character);
    }
    platform::GameObject* character = nullptr;
    Animator* animator = nullptr;
};

TEST_F(Parameters, StartAtTheirAuthoredDefaults) {
    EXPECT_EQ(animator->parameterCount(), 8);
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Mode"), 1);
    EXPECT_TRUE(animator->GetBool("OnGround"));
    EXPECT_FALSE(animator->GetBool("Seat"));
    EXPECT_FALSE(animator->IsTriggerSet("Hop"));
    EXPECT_TRUE(animator->HasParameter("Turn"));
    EXPECT_FALSE(animator->HasParameter("turn"));

    const int id = Animator::StringToHash("Forward");
    animator->SetFloat(id, 0.7f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.7f);
    EXPECT_FLOAT_EQ(animator->GetFloat(id), 0.7f);

    // Setting the same controller again keeps them; rebinding starts them over.
    animator->SetController(animator->controller());
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.7f);
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.0f);
}

TEST_F(Parameters, ADampedFloatApproachesItsTargetWithoutOvershooting) {
    const float dt = 1.0f / 60.0f;
    float previous = 0.0f;
    for (int i = 0; i < 30; ++i) {
        animator->SetFloat("Forward", 1.0f, 0.1f, dt);
        const float now = animator->GetFloat("Forward");
        EXPECT_GE(now, previous);
        EXPECT_LE(now, 1.0f);
        previous = now;
    }
    EXPECT_GT(previous, 0.95f);  // half a second is five damping times
    // Without a damping time it is set at once.
    animator->SetFloat("Forward", 0.25f, 0.0f, dt);
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.25f);
}

TEST_F(Parameters, UnknownNamesAndWrongTypesAreReportedOnceAndChangeNothing) {
    LogCapture log;
    for (int i = 0; i < 10; ++i) {
        animator->SetFloat("Fwd", 1.0f);
        animator->SetBool("Forward", true);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Seat"), 0);
    EXPECT_EQ(log.lines().size(), 3u) << log.All();
    EXPECT_TRUE(log.Has(
        "Animator on 'character' (controller 'Controllers/walker'): no parameter 'Fwd' (the controller "
        "declares: Forward, Turn, Seat, Sleep, Carry, Hop, Mode, OnGround)"))
        << log.All();
    EXPECT_TRUE(log.Has("parameter 'Forward' is of type Float, not Bool; left as it is")) << log.All();
    EXPECT_TRUE(log.Has("parameter 'Seat' is of type Bool, not Int")) << log.All();
}

TEST_F(Parameters, AnAnimatorWithoutControllerDoesNothingQuietly) {
    platform::GameObject* bare = BuildCharacter("bare");
    Animator* idle = bare->AddComponent<Animator>();
    LogCapture log;
    idle->SetFloat("Forward", 1.0f);
    idle->Advance(0.1f);
    EXPECT_FALSE(idle->isInitialized());
    EXPECT_EQ(idle->layerCount(), 0);
    EXPECT_FALSE(idle->GetCurrentAnimatorStateInfo(0).IsValid());
    EXPECT_TRUE(log.lines().empty()) << log.All();
}

}  // namespace
}  // namespace animation_test
