// The game's own rig, clips and controllers (assets/Animation): every file loads cleanly, and on
// models built like the game's characters the hero walks, runs, carries and chops, and the prisoners
// sit, eat, sleep and walk cuffed, all without a single warning.
#include <filesystem>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_rig.h"
#include "tests/platform/animation/fixture.h"

namespace animation_test {
namespace {

using platform::Animator;
using platform::Vector3;

class GameAssets : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        platform::Resources::SetRoot(QUARROW_SOURCE_DIR "/assets");
    }
    // The hero carries an axe in the right hand; prisoners carry nothing.
    platform::GameObject* Hero() {
        platform::GameObject* hero = BuildCharacter("hero");
        Part("axe", Find(hero, "hips/torso/armR/forearmR"), {0, -0.24f, 0});
        return hero;
    }
    static Vector3 Down(platform::Transform* aPart) { return aPart->localRotation() * Vector3(0, -1, 0); }

    LogCapture log;
};

TEST_F(GameAssets, EveryAnimationAssetLoadsWithoutAComplaint) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(QUARROW_SOURCE_DIR) / "assets";
    int loaded = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Animation")) {
        const std::string file = fs::relative(entry.path(), root).generic_string();
        const std::string suffix = ".asset.json";
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string path = file.substr(0, file.size() - suffix.size());
        platform::DataAsset* asset = platform::Resources::LoadAsset(path, platform::DataAsset::StaticType());
        ASSERT_NE(asset, nullptr) << path;
        bool valid = false;
        if (auto* c = dynamic_cast<platform::AnimatorController*>(asset)) valid = c->IsValid();
        if (auto* c = dynamic_cast<platform::AnimationClip*>(asset)) valid = c->IsValid();
        if (auto* r = dynamic_cast<platform::AnimationRig*>(asset)) valid = r->IsValid();
        EXPECT_TRUE(valid) << path;
        ++loaded;
    }
    EXPECT_GE(loaded, 17);
    EXPECT_TRUE(log.lines().empty()) << log.All();
}

TEST_F(GameAssets, TheHeroWalksRunsCarriesAndChops) {
    platform::GameObject* hero = Hero();
    Animator* animator = Animate(hero, "Animation/hero_controller");
    platform::Transform* legL = Find(hero, "hips/legL");
    platform::Transform* axe = Find(hero, "hips/torso/armR/forearmR/axe");
    animator->Advance(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded Directional"));
    EXPECT_EQ(axe->localScale(), Vector3(0.0f));  // hidden outside a chop

    animator->SetFloat("Forward", 0.5f);
    Run(animator, 1.0f);
    EXPECT_NEAR(hero->transform()->position().z, 2.0f, 1e-3f);
    animator->SetFloat("Forward", 1.0f);
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 60; ++i) {
        animator->Advance(1.0f / 60.0f);
        lowest = std::min(lowest, Down(legL).z);
        highest = std::max(highest, Down(legL).z);
    }
    EXPECT_NEAR(hero->transform()->position().z, 6.5f, 1e-3f);
    EXPECT_GT(highest, std::sin(glm::radians(35.0f)));  // the run swings the leg 45 forward
    EXPECT_LT(lowest, -std::sin(glm::radians(30.0f)));  // and 40 back

    // Carrying: the arms take the straps while the legs keep running.
    animator->SetBool("Carry", true);
    Run(animator, 0.3f);
    EXPECT_NEAR(Down(Find(hero, "hips/torso/armR/forearmR")).z, std::sin(glm::radians(95.0f)), 1e-3f);
    float legSwing = 0.0f;
    for (int i = 0; i < 24; ++i) {
        animator->Advance(1.0f / 60.0f);
        legSwing = std::max(legSwing, Down(legL).z);
    }
    EXPECT_GT(legSwing, std::sin(glm::radians(35.0f)));

    // A chop: the axe shows, the arm goes up, the impact is heard once at 0.5 s.
    int impacts = 0;
    float impactAt = 0.0f, clock = 0.0f, highestArm = -1.0f, largestAxe = 0.0f;
    animator->EventAnimationEvent.Subscribe([&](const platform::AnimationEventInfo& aEvent) {
        if (aEvent.name == "Impact") {
            ++impacts;
            impactAt = clock;
        }
    });
    animator->SetFloat("Forward", 0.0f);
    animator->CrossFadeInFixedTime("Chop", 0.1f, animator->GetLayerIndex("Action"));
    for (int i = 0; i < 72; ++i) {
        clock += 1.0f / 60.0f;
        animator->Advance(1.0f / 60.0f);
        highestArm = std::max(highestArm, -Down(Find(hero, "hips/torso/armR")).y);
        largestAxe = std::max(largestAxe, axe->localScale().x);
    }
    EXPECT_EQ(impacts, 1);
    EXPECT_NEAR(impactAt, 0.5f, 0.02f);
    EXPECT_GT(highestArm, 0.5f);  // above the shoulder
    EXPECT_FLOAT_EQ(largestAxe, 1.0f);
    EXPECT_EQ(axe->localScale(), Vector3(0.0f));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(animator->GetLayerIndex("Action")).IsName("Empty"));

    // Turning left leans the torso into the turn.
    animator->SetBool("Carry", false);
    animator->SetFloat("Turn", 1.0f);
    Run(animator, 0.3f);
    EXPECT_LT((Find(hero, "hips/torso")->localRotation() * Vector3(0, 1, 0)).x, -0.1f);
    EXPECT_TRUE(log.lines().empty()) << log.All();
}

TEST_F(GameAssets, PrisonersSitEatSleepAndWalkCuffed) {
    platform::GameObject* prisoner = BuildCharacter("prisoner_1");
    Animator* animator = Animate(prisoner, "Animation/prisoner_controller");
    platform::Transform* hips = Find(prisoner, "hips");
    platform::Transform* armL = Find(prisoner, "hips/torso/armL");
    platform::Transform* forearmR = Find(prisoner, "hips/torso/armR/forearmR");

    animator->SetBool("Seat", true);
    Run(animator, 0.4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    EXPECT_NEAR(hips->localPosition().y, 0.42f, 1e-4f);
    EXPECT_NEAR(Down(Find(prisoner, "hips/legL")).z, std::sin(glm::radians(85.0f)), 1e-4f);

    // Eating over the seated pose: the right forearm folds up to the mouth and back.
    animator->SetBool("Eat", true);
    float most = 0.0f, least = 1.0f;
    for (int i = 0; i < 60; ++i) {
        animator->Advance(1.0f / 60.0f);
        const float fold = -Down(forearmR).y;
        most = std::max(most, fold);
        least = std::min(least, fold);
    }
    EXPECT_GT(most - least, 0.5f);
    EXPECT_NEAR(hips->localPosition().y, 0.42f, 1e-4f);  // still seated

    animator->SetBool("Eat", false);
    animator->SetBool("Seat", false);
    animator->SetBool("Sleep", true);
    Run(animator, 0.6f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sleep"));
    const Vector3 up = hips->localRotation() * Vector3(0, 1, 0);
    EXPECT_NEAR(up.z, -1.0f, 1e-3f);  // on the back, head to -z
    EXPECT_NEAR(hips->localPosition().y, 0.14f, 1e-4f);

    animator->SetBool("Sleep", false);
    animator->SetBool("Cuffed", true);
    animator->SetFloat("Forward", 0.5f);
    Run(animator, 1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded Directional"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(animator->GetLayerIndex("Cuffed")).IsName("Cuffed"));
    // The walk no longer swings the arms: they stay in front, rolled in towards the cuffs.
    const Vector3 arm = Down(armL);
    EXPECT_NEAR(arm.z, std::sin(glm::radians(15.0f)) * std::cos(glm::radians(28.0f)), 0.02f);
    EXPECT_GT(arm.x, 0.3f);  // the left hand moves to the right, to meet the other
    EXPECT_GT(prisoner->transform()->position().z, 1.5f);
    EXPECT_TRUE(log.lines().empty()) << log.All();
}

}  // namespace
}  // namespace animation_test
