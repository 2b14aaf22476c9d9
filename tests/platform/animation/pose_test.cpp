// Poses: what each channel does to a part, rest poses and defaults, blend trees with a shared phase,
// layers with masks (override and additive), cross-fades and determinism.
#include <memory>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_rig.h"
#include "tests/platform/animation/fixture.h"

namespace animation_test {
namespace {

using platform::AnimationClip;
using platform::Animator;
using platform::AnimatorController;
using platform::PoseChannel;
using platform::Quaternion;
using platform::Vector3;

// A controller made in code: one layer, one state playing one clip on the test rig.
struct OneClip {
    std::unique_ptr<AnimationClip> clip = std::make_unique<AnimationClip>();
    std::unique_ptr<AnimatorController> controller = std::make_unique<AnimatorController>();

    OneClip(std::string_view aPart, PoseChannel aChannel, float aValue) {
        clip->channels.push_back({std::string(aPart), aChannel, platform::AnimationCurve({{0.0f, aValue}})});
        EXPECT_TRUE(clip->Prepare());
        controller->rig = platform::Resources::Load<platform::AnimationRig>("Rigs/test_rig");
        platform::AnimatorLayer layer;
        layer.name = "Base Layer";
        platform::AnimatorState state;
        state.name = "Pose";
        state.clip = clip.get();
        layer.states.push_back(state);
        controller->layers.push_back(layer);
        EXPECT_TRUE(controller->Prepare());
    }
};

Vector3 TipDirection(platform::Transform* aPart, bool aPointsDown) {
    return aPart->rotation() * Vector3(0.0f, aPointsDown ? -1.0f : 1.0f, 0.0f);
}

void ExpectNear(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-4f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

class Pose : public AnimationTest {};

TEST_F(Pose, EachChannelTurnsItsPartTheAuthoredWay) {
    struct Case {
        const char* part;
        const char* path;
        PoseChannel channel;
        bool pointsDown;
        Vector3 tip;  // where the part's tip points after 90 degrees of the channel
    };
    const Case cases[] = {
        {"legL", "hips/legL", PoseChannel::Swing, true, {0, 0, 1}},                    // foot forward
        {"armR", "hips/torso/armR", PoseChannel::Swing, true, {0, 0, 1}},              // hand forward
        {"shinL", "hips/legL/shinL", PoseChannel::Bend, true, {0, 0, -1}},             // knee folds back
        {"forearmR", "hips/torso/armR/forearmR", PoseChannel::Bend, true, {0, 0, 1}},  // elbow folds forward
        {"torso", "hips/torso", PoseChannel::Lean, false, {0, 0, 1}},                  // leans forward
        {"hips", "hips", PoseChannel::Lean, false, {0, 0, 1}},
        {"armR", "hips/torso/armR", PoseChannel::Roll, true, {1, 0, 0}},   // outward: right
        {"armL", "hips/torso/armL", PoseChannel::Roll, true, {-1, 0, 0}},  // outward: left
        {"torso", "hips/torso", PoseChannel::Roll, false, {1, 0, 0}},      // centre: right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + std::string(platform::EnumToName(c.channel)));
        OneClip pose(c.part, c.channel, 90.0f);
        platform::GameObject* character = BuildCharacter();
        Animator* animator = character->AddComponent<Animator>();
        animator->SetController(pose.controller.get());
        animator->Advance(0.1f);
        ExpectNear(TipDirection(Find(character, c.path), c.pointsDown), c.tip);
        platform::World::Current().DestroyImmediate(character);
    }
}

TEST_F(Pose, YawOffsetsAndScale) {
    {
        OneClip pose("head", PoseChannel::Yaw, 90.0f);
        platform::GameObject* character = BuildCharacter();
        Animator* animator = character->AddComponent<Animator>();
        animator->SetController(pose.controller.get());
        animator->Advance(0.1f);
        ExpectNear(Find(character, "hips/torso/head")->forward(), {-1, 0, 0});  // + turns left
        platform::World::Current().DestroyImmediate(character);
    }
    {
        OneClip pose("hips", PoseChannel::Y, -0.2f);
        platform::GameObject* character = BuildCharacter();
        Animator* animator = character->AddComponent<Animator>();
        animator->SetController(pose.controller.get());
        animator->Advance(0.1f);
        ExpectNear(Find(character, "hips")->localPosition(), {0, 0.42f, 0});
        platform::World::Current().DestroyImmediate(character);
    }
    {
        // The prop's default scale is 0 (hidden); a clip that shows it scales its rest scale.
        OneClip pose("prop", PoseChannel::Scale, 0.5f);
        platform::GameObject* character = BuildCharacter("character", true);
        platform::Transform* prop = Find(character, "hips/torso/armR/forearmR/prop");
        prop->SetLocalScale({2, 2, 2});
        Animator* animator = character->AddComponent<Animator>();
        animator->SetController(pose.controller.get());
        animator->Advance(0.1f);
        ExpectNear(prop->localScale(), {1, 1, 1});
        platform::World::Current().DestroyImmediate(character);
    }
}

TEST_F(Pose, ChannelsGoOnTopOfTheRestPoseAndUnlistedOnesHoldTheRigDefaults) {
    OneClip pose("legL", PoseChannel::Swing, 90.0f);
    platform::GameObject* character = BuildCharacter();
    platform::Transform* legL = Find(character, "hips/legL");
    legL->SetLocalRotation(platform::EulerToRotation({0, 0, 30}));  // the model's own rest turn
    Animator* animator = character->AddComponent<Animator>();
    animator->SetController(pose.controller.get());
    animator->Advance(0.1f);
    const Quaternion expected =
        platform::EulerToRotation({0, 0, 30}) * platform::EulerToRotation({-90, 0, 0});
    EXPECT_NEAR(glm::dot(legL->localRotation(), expected), 1.0f, 1e-5f);
    // The forearms rest at bend 10 in this rig: folded slightly forward.
    const Vector3 forearm = TipDirection(Find(character, "hips/torso/armL/forearmL"), true);
    EXPECT_NEAR(forearm.z, std::sin(glm::radians(10.0f)), 1e-4f);

    // Rebinding puts the rest pose back before capturing it again, so it never creeps.
    animator->Rebind();
    animator->Advance(0.1f);
    EXPECT_NEAR(glm::dot(legL->localRotation(), expected), 1.0f, 1e-5f);
    // And the hips were never moved: not animated, rest position kept.
    ExpectNear(Find(character, "hips")->localPosition(), {0, 0.62f, 0});
}

TEST_F(Pose, ABlendTreeMixesItsClipsWithOneSharedPhase) {
    platform::GameObject* character = BuildCharacter();
    Animator* animator = Animate(character);
    platform::Transform* legL = Find(character, "hips/legL");
    animator->SetFloat("Forward", 0.75f);  // halfway from walk (0.6 s) to run (0.4 s)
    animator->Advance(0.0f);
    // At phase 0 the walk swings the left leg 30 forward, the run 50: the mix is 40.
    EXPECT_NEAR(TipDirection(legL, true).z, std::sin(glm::radians(40.0f)), 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // Half of the mixed cycle later both clips are at their own halves: both legs swung back.
    Run(animator, 0.25f, 0.25f / 10.0f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(TipDirection(legL, true).z, -std::sin(glm::radians(40.0f)), 1e-4f);
}

TEST_F(Pose, LayerMasksKeepTheLegsWalkingWhileTheUpperBodyCarries) {
    platform::GameObject* walker = BuildCharacter("walker");
    platform::GameObject* carrier = BuildCharacter("carrier");
    Animator* walking = Animate(walker);
    Animator* carrying = Animate(carrier);
    for (Animator* a : {walking, carrying})
        a->SetFloat("Forward", 0.5f);
    carrying->SetBool("Carry", true);
    for (int i = 0; i < 47; ++i) {
        walking->Advance(1.0f / 60.0f);
        carrying->Advance(1.0f / 60.0f);
        // The legs do exactly what walking alone does (the carry clip's leg channel is masked out).
        for (const char* leg : {"hips/legL", "hips/legR", "hips/legL/shinL"}) {
            ASSERT_EQ(Find(walker, leg)->localRotation(), Find(carrier, leg)->localRotation())
                << leg << " " << i;
        }
    }
    EXPECT_FALSE(carrying->IsInTransition(1));
    // The arms hold the carry pose whatever the walk does with them.
    const Vector3 arm = Find(carrier, "hips/torso/armL")->localRotation() * Vector3(0, -1, 0);
    EXPECT_NEAR(arm.z, std::sin(glm::radians(-12.0f)), 1e-4f);
    const Vector3 forearm = Find(carrier, "hips/torso/armR/forearmR")->localRotation() * Vector3(0, -1, 0);
    EXPECT_NEAR(forearm.z, std::sin(glm::radians(95.0f)), 1e-4f);
    // The additive lean layer adds 6 degrees to the torso on top of whatever is below it.
    const Vector3 torso = Find(carrier, "hips/torso")->localRotation() * Vector3(0, 1, 0);
    EXPECT_NEAR(torso.z, std::sin(glm::radians(6.0f)), 1e-4f);
    EXPECT_EQ(Find(walker, "hips/torso")->localRotation(), platform::IdentityRotation());
}

TEST_F(Pose, AMaskWeightScalesWhatALayerChanges) {
    platform::GameObject* character = BuildCharacter();
    Animator* animator = Animate(character);
    platform::Transform* armL = Find(character, "hips/torso/armL");
    animator->Advance(0.0f);  // idle: the left arm swings 4
    EXPECT_NEAR(TipDirection(armL, true).z, std::sin(glm::radians(4.0f)), 1e-4f);
    animator->SetLayerWeight(animator->GetLayerIndex("Half"), 1.0f);
    animator->Advance(0.0f);
    // The mask lets the layer change the arms by half: halfway from 4 to the carry's -12.
    EXPECT_NEAR(TipDirection(armL, true).z, std::sin(glm::radians(-4.0f)), 1e-4f);
    // The forearms are not in that mask at all.
    const Vector3 forearm = Find(character, "hips/torso/armL/forearmL")->localRotation() * Vector3(0, -1, 0);
    EXPECT_NEAR(forearm.z, std::sin(glm::radians(10.0f)), 1e-4f);
    animator->SetLayerWeight(animator->GetLayerIndex("Half"), 0.5f);
    animator->Advance(0.0f);
    EXPECT_NEAR(TipDirection(armL, true).z, std::sin(glm::radians(0.0f)), 1e-4f);
}

TEST_F(Pose, TheSamePlayGivesTheSamePose) {
    platform::GameObject* a = BuildCharacter("a");
    platform::GameObject* b = BuildCharacter("b");
    Animator* first = Animate(a);
    Animator* second = Animate(b);
    for (int i = 0; i < 300; ++i) {
        for (Animator* animator : {first, second}) {
            animator->SetFloat("Forward", 0.5f + 0.5f * std::sin(i * 0.05f), 0.2f, 1.0f / 60.0f);
            animator->SetBool("Carry", (i / 50) % 2 == 1);
            animator->SetBool("Seat", i > 200);
            animator->Advance(1.0f / 60.0f);
        }
    }
    for (const char* part : {"hips", "hips/torso", "hips/torso/armL", "hips/legR/shinR", "hips/torso/head"}) {
        EXPECT_EQ(Find(a, part)->localRotation(), Find(b, part)->localRotation()) << part;
        EXPECT_EQ(Find(a, part)->localPosition(), Find(b, part)->localPosition()) << part;
    }
    EXPECT_EQ(a->transform()->position(), b->transform()->position());
}

}  // namespace
}  // namespace animation_test
