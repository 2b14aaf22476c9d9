// Authored assets: mistakes in rigs, clips and controllers are reported one line each, naming the file
// and the place in it; a controller with mistakes plays nothing; models missing rig parts are reported.
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_rig.h"
#include "tests/platform/animation/fixture.h"

namespace animation_test {
namespace {

using platform::AnimationClip;
using platform::AnimationRig;
using platform::AnimatorController;
using platform::Resources;

class Authoring : public AnimationTest {};

// A clean load means two things here: the controller counts as valid, and nothing reached the log
// on the way.
TEST_F(Authoring, TheTestControllerLoadsCleanly) {
    // The capture records only while it lives, so it has to exist before the controller is loaded.
    LogCapture log;
    AnimatorController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsValid());
    EXPECT_TRUE(log.lines().empty()) << log.All();
    // The clips' curves read as authored (keys ease in and out: flat at each key).
    const AnimationClip* walk = Resources::Load<AnimationClip>("Clips/walk");
    // The lines below dereference the clip, so a failed load ends the test here.
    ASSERT_NE(walk, nullptr);
    // 0.15 s is halfway between the forward swing of 30 at the start and the backward swing of -30
    // at 0.3 s, so the curve passes through 0.
    EXPECT_FLOAT_EQ(walk->channels[0].curve.Evaluate(0.15f), 0.0f);
    EXPECT_FLOAT_EQ(walk->channels[0].curve.Evaluate(0.3f), -30.0f);
    EXPECT_EQ(walk->rootVelocity, platform::Vector3(0, 0, 2.0f));
    EXPECT_FLOAT_EQ(Resources::Load<AnimationClip>("Clips/neutral")->length, 1.0f);
}

// One load has to find every mistake: the checks may not stop at the first one. The controller
// still comes back as an object, and only IsValid tells that it cannot be used.
TEST_F(Authoring, EveryMistakeInAControllerIsReported) {
    LogCapture log;
    AnimatorController* controller = Controller("Controllers/broken");
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->IsValid());
    // Each expected line but the first gets this prefix, so a message that names the wrong file
    // fails too.
    const char* file = "Controllers/broken.asset.json: ";
    // Entry 0 is a path and not a message; the loop and the count below both leave it out.
    // Neighbouring string literals without a comma form one message, so a comma lost between
    // entries would merge two of them and lower the count.
    const std::vector<std::string> expected = {
        "Clips/bad_part.asset.json",  // loads fine on its own; the controller finds the part missing
        "parameter 1 'Forward': a second parameter of that name",
        "layer 0 'Base Layer': no mask named 'Tail' in rig 'Rigs/test_rig'",
        "layer 0 'Base Layer', state 'Walk': has both a \"clip\" and a \"blendTree\"; give it one of them",
        "layer 0 'Base Layer', state 'Tree': the blend tree's parameter 'Seat' is not a Float",
        "layer 0 'Base Layer', state 'Tree', blend tree child 1: thresholds must ascend",
        "layer 0 'Base Layer', state 'Tree': a second state of that name on this layer",
        "layer 0 'Base Layer', state 'Tree': clip 'Clips/bad_part' animates part 'tail', which rig "
        "'Rigs/test_rig' does "
        "not have",
        "layer 0 'Base Layer': the default state 'Nowhere' is not a state of this layer",
        "layer 1 'Layer Two': the weight must be between 0 and 1",
        "layer 1 'Layer Two': a layer needs at least one state",
        "layer 0 'Base Layer', state 'Walk', transition 0 to 'Runn': no state of that name on this layer",
        "layer 0 'Base Layer', state 'Walk', transition 1 to 'Tree', condition 0: 'Seat' is a Bool; its "
        "conditions are If "
        "or IfNot, not Greater",
        "layer 0 'Base Layer', state 'Walk', transition 2 to 'Tree', condition 0: the parameter 'Speed' is "
        "not declared",
        "layer 0 'Base Layer', state 'Walk', transition 3 to 'Tree': needs a condition or an exit time (it "
        "would fire on "
        "every update)",
    };
    // Starts at 1 to pass over the path in entry 0. The order of the reports is not checked.
    for (size_t i = 1; i < expected.size(); ++i) {
        EXPECT_TRUE(log.Has(file + expected[i])) << expected[i] << "\n--- got:\n" << log.All();
    }
    // The exact count catches extra and repeated reports, which the search above would let
    // through: 15 entries less the path make 14 lines.
    EXPECT_EQ(log.lines().size(), expected.size() - 1) << log.All();

    // An animator given it reports once and plays nothing.
    platform::GameObject* character = BuildCharacter();
    // Serves as the witness that no pose is written: BuildCharacter sets only positions, so any
    // swing would show as a rotation other than identity.
    platform::Transform* legL = Find(character, "hips/legL");
    platform::Animator* animator = character->AddComponent<platform::Animator>();
    animator->SetController(controller);
    // Drops the load reports and whatever came before the updates, so that the single line counted
    // below must come from the five calls to Advance.
    log.Clear();
    for (int i = 0; i < 5; ++i)
        animator->Advance(0.1f);
    EXPECT_FALSE(animator->isInitialized());
    EXPECT_EQ(legL->localRotation(), platform::IdentityRotation());
    EXPECT_EQ(log.lines().size(), 1u) << log.All();
    EXPECT_TRUE(
        log.Has("Animator on 'character' (controller 'Controllers/broken'): the controller has errors"))
        << log.All();
}

// The clip and the rig load under one capture, so a single list covers both: six lines from the
// clip, then four from the rig. Here every entry is a full message with its file name, so the
// count needs no correction.
TEST_F(Authoring, EveryMistakeInAClipOrARigIsReported) {
    LogCapture log;
    AnimationClip* clip = Resources::Load<AnimationClip>("Clips/broken");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsValid());
    AnimationRig* rig = Resources::Load<AnimationRig>("Rigs/broken_rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(rig->IsValid());
    // The unknown channel name in the first entry does not end the checking: the clip's other
    // channels, its keys and its events are still reported after it.
    const std::vector<std::string> expected = {
        "Clips/broken.asset.json: field 'channels[2].channel': 'wiggle' is not a value of this enumeration "
        "(swing, bend, "
        "lean, yaw, roll, x, y, z, scale)",
        "Clips/broken.asset.json: channel 0 (legL): the curve has no keys",
        "Clips/broken.asset.json: channel 1 (legL): the same part and channel are animated twice (channel 0)",
        "Clips/broken.asset.json: keys run to 0.900000 s, past the clip's length of 0.500000 s; they never "
        "play",
        "Clips/broken.asset.json: event 0 'Late': the time must lie within the clip (0 to 0.500000 s)",
        "Clips/broken.asset.json: event 1: an event needs a \"name\"",
        "Rigs/broken_rig.asset.json: part 1 'hips': a second part of that name (part names are unique)",
        "Rigs/broken_rig.asset.json: part 2 'legL': a part needs a \"path\" of child names under the "
        "animated object",
        "Rigs/broken_rig.asset.json: mask 0 'Legs': no part named 'legQ' in this rig",
        "Rigs/broken_rig.asset.json: mask 0 'Legs': part 'legL': the weight must be between 0 and 1",
    };
    for (const std::string& line : expected)
        EXPECT_TRUE(log.Has(line)) << line << "\n--- got:\n" << log.All();
    // Fails on any report beyond the ten listed, such as one mistake reported twice.
    EXPECT_EQ(log.lines().size(), expected.size()) << log.All();
}

TEST_F(Authoring, AModelMissingARigPartIsReportedOnceAndTheRestAnimates) {
    platform::GameObject* character = BuildCharacter();  // no prop: optional, so not reported
    // The head must be gone before Animate runs, because the missing part is to be found when the
    // animator meets the model.
    platform::World::Current().DestroyImmediate(Find(character, "hips/torso/head")->gameObject());
    // Made before Animate so that a report written while the controller is being set is caught as
    // well.
    LogCapture log;
    platform::Animator* animator = Animate(character);
    animator->SetFloat("Forward", 0.5f);
    // 0.2 s makes 12 updates, enough to show that the report does not repeat. It also takes the
    // walk past 0.15 s, where the leg swings through 0 and would look unanimated to the check
    // below.
    Run(animator, 0.2f);
    EXPECT_EQ(log.lines().size(), 1u) << log.All();
    EXPECT_TRUE(log.Has(
        "Animator on 'character' (controller 'Controllers/walker'): the model has no 'hips/torso/head' "
        "for rig part 'head' (rig 'Rigs/test_rig'); that part does not animate."))
        << log.All();
    EXPECT_NE(Find(character, "hips/legL")->localRotation(), platform::IdentityRotation());
    // A part the model lacks gives null, while a bound part gives the very transform found by its
    // path.
    EXPECT_EQ(animator->GetPartTransform("head"), nullptr);
    EXPECT_EQ(animator->GetPartTransform("legL"), Find(character, "hips/legL"));
}

// The controller is filled in by hand here, so Prepare has to be called after each change before
// its result is relied on.
TEST_F(Authoring, AControllerMadeInCodeRebindsItsAnimatorsWhenPreparedAgain) {
    AnimationRig* rig = Resources::Load<AnimationRig>("Rigs/test_rig");
    AnimatorController controller;
    controller.rig = rig;
    {
        LogCapture log;
        // An empty controller fails, and with no asset path to name, the report says that it was
        // made in code. The inner block ends this capture before the valid setup begins.
        EXPECT_FALSE(controller.Prepare());
        EXPECT_TRUE(log.Has("AnimatorController '' (made in code): needs at least one layer")) << log.All();
    }
    // The least that Prepare accepts here besides the rig: one named layer with one named state,
    // which needs neither a clip nor a named default state.
    controller.layers.resize(1);
    controller.layers[0].name = "Base Layer";
    controller.layers[0].states.resize(1);
    controller.layers[0].states[0].name = "Still";
    ASSERT_TRUE(controller.Prepare());

    platform::GameObject* character = BuildCharacter();
    platform::Animator* animator = character->AddComponent<platform::Animator>();
    animator->SetController(&controller);
    // No Advance is needed first: setting the controller already puts the layer into its state.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Still");
    controller.layers[0].states[0].name = "Renamed";
    // Neither SetController nor Rebind follows, so the new name can reach the animator only
    // through this second Prepare.
    ASSERT_TRUE(controller.Prepare());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Renamed");
}

}  // namespace
}  // namespace animation_test
