// A character authored as a prefab: every component of the animation and IK layers reads its fields
// from the file, and the whole works together once instantiated.
#include "platform/assets/instantiate.h"
#include "platform/ik/full_body_ik.h"
#include "platform/ik/prop_holder.h"
#include "platform/ik/ragdoll_puppet.h"
#include "platform/runtime/application.h"
#include "tests/platform/animation/fixture.h"

namespace ik_test {
namespace {

class AuthoredCharacter : public animation_test::AnimationTest {};

TEST_F(AuthoredCharacter, APrefabCharacterWalksHoldsReachesAndFalls) {
    animation_test::LogCapture log;
    platform::Application app;
    platform::GameObject* character = platform::Instantiate("Models/character");
    ASSERT_NE(character, nullptr);
    auto* animator = character->GetComponent<platform::Animator>();
    auto* ik = character->GetComponent<platform::FullBodyIK>();
    auto* puppet = character->GetComponent<platform::RagdollPuppet>();
    auto* holder = character->GetComponent<platform::PropHolder>();
    ASSERT_TRUE(animator && ik && puppet && holder);
    EXPECT_NE(animator->controller(), nullptr);
    EXPECT_FLOAT_EQ(ik->rightHand().positionWeight, 0.5f);
    EXPECT_FLOAT_EQ(puppet->fallDuration, 0.25f);

    animator->SetFloat("Forward", 0.5f);
    for (int i = 0; i < 60; ++i)
        app.Frame(1.0f / 60.0f);
    EXPECT_NEAR(character->transform()->position().z, 2.0f, 0.05f);
    EXPECT_LT(
        glm::length(ik->HandPosition(platform::IKEffectorType::LeftHand) - ik->leftHand().target->position()),
        1e-3f);

    // The club was authored as held: it sits in the right hand.
    platform::Prop* club = holder->currentProp();
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->propType, 3);
    EXPECT_FLOAT_EQ(club->mass, 2.5f);
    EXPECT_FLOAT_EQ(club->pinWeight, 0.8f);
    EXPECT_TRUE(club->isPickedUp());
    EXPECT_EQ(club->transform()->parent()->gameObject()->name(), "forearmR");
    EXPECT_EQ(club->transform()->localPosition(), platform::Vector3(0, -0.24f, 0.05f));

    ASSERT_TRUE(puppet->Knock({0, 0, 1}));
    for (int i = 0; i < 30; ++i)
        app.Frame(1.0f / 60.0f);
    EXPECT_FALSE(puppet->IsNormal());
    for (int i = 0; i < 40; ++i)
        app.Frame(1.0f / 60.0f);
    EXPECT_TRUE(puppet->IsNormal());
    EXPECT_TRUE(log.lines().empty()) << log.All();
}

}  // namespace
}  // namespace ik_test
