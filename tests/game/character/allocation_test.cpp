// A walking hero allocates nothing per frame once warm: the stick and the keys, the movement system,
// the controller chain and its animator, the camera rig, the physics steps with contacts against a
// wall, and a bot beside it.
#include "framework/fsm/fsm_system.h"
#include "game/character/bot_movement_system.h"
#include "game/character/camera_follower.h"
#include "game/character/character_movement_system.h"
#include "game/character/touch_stick_controller.h"
#include "game/shell/menu.h"
#include "game/ui/resize_screen_handler.h"
#include "platform/input/input_script.h"
#include "platform/ui/ui_root.h"
#include "tests/game/character/hero_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace quarrow;
using platform::Vector3;

namespace {

class Walker : public moxwork::fsm::FSMSystem {
    QUARROW_TYPE(Walker, moxwork::fsm::FSMSystem)
protected:
    void Awake() override {}
    void Update() override {}
};

class WalkingAllocations : public quarrow::test::HeroTest {};

TEST_F(WalkingAllocations, AWalkingRunningTurningHeroAllocatesNothingPerFrameOnceWarm) {
    Floor();
    Block("Wall", {0, 1.2f, 6}, {20, 1.2f, 0.4f});
    platform::World::Current().CreateObject("UIRoot")->AddComponent<platform::UIRoot>();
    platform::World::Current().CreateObject("Game")->AddComponent<ResizeScreenHandler>();
    platform::World::Current().CreateObject("Main Camera")->AddComponent<CameraFollower>();
    moxwork::core::MoxEngine::Add<Menu>(0)->Create<TouchStickController>();
    AddSystem<CharacterMovementSystem>();
    AddSystem<BotMovementSystem>();
    quarrow::test::TestHero hero = Character({0, 0, 0});
    quarrow::test::TestHero bot = Character({4, 0, 0}, {}, false, "Bot");
    bot.object->AddComponent<Walker>();
    moxwork::core::MoxEngine::AddEntity(bot.object->GetComponent<moxwork::core::MoxEntity>());

    // Two rounds of the same input: the stick run into the wall and along it, a walk on the keys, turns
    // and a stop; the second round is counted.
    const char* round =
        "frame=5 touch down 0 414 896\n"
        "frame=6 touch move 0 300 1100\n"
        "frame=60 touch move 0 500 1100\n"
        "frame=120 touch up 0\n"
        "frame=130 key down LeftShift\n"
        "frame=131 key down S\n"
        "frame=180 key down D\n"
        "frame=220 key up S\n"
        "frame=240 key up D\n"
        "frame=241 key up LeftShift\n";
    const platform::InputScript script = platform::InputScript::Parse(round, "walk");
    ASSERT_TRUE(script.ok());
    input->PlayScript(script);
    Frames(300);
    bot.control->state.move = Vector3(0, 0, 0.5f);
    input->PlayScript(script);
    Frames(10);

    quarrow::test::AllocationCounter counter;
    Frames(290);
    EXPECT_EQ(counter.Count(), 0) << "frames allocated";
    EXPECT_GT(glm::length(hero.position()), 1.0f) << "the hero went somewhere";
    EXPECT_GT(bot.position().z, 2.0f);
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

}  // namespace
