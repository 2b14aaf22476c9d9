// The controller chain on the hero's rig, model and controllers: speeds by root motion, turning,
// standing on slopes, jumps and their refusals, the puppet's hold, melee actions and the prop rule,
// ledges and gravity, broken set-ups and requests that are not numbers, and the bots' system.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "framework/fsm/fsm_system.h"
#include "framework/utils/mox_vector.h"
#include "game/character/bot_movement_system.h"
#include "game/character/character_movement_system.h"
#include "game/character/mox_melee_prop.h"
#include "platform/assets/resources.h"
#include "platform/core/object_path.h"
#include "tests/game/character/hero_fixture.h"

using namespace quarrow;
using platform::Vector3;
using quarrow::test::HeroSetUp;
using quarrow::test::HeroTest;
using quarrow::test::TestHero;

namespace {

// An agent that decides nothing: it makes a character a bot.
class QuietAgent : public moxwork::fsm::FSMSystem {
    QUARROW_TYPE(QuietAgent, moxwork::fsm::FSMSystem)
protected:
    void Awake() override {}
    void Update() override {}
};

class Controller : public HeroTest {
protected:
    // A bot: the character with an agent, driven by BotMovementSystem.
    TestHero Bot(const Vector3& aAt, const HeroSetUp& aSetUp = {}, std::string_view aName = "Bot") {
        // Built unregistered and handed to the engine afterwards, so that the entity arrives with
        // its agent already attached.
        TestHero h = Character(aAt, aSetUp, false, aName);
        h.object->AddComponent<QuietAgent>();
        moxwork::core::MoxEngine::AddEntity(h.object->GetComponent<moxwork::core::MoxEntity>());
        return h;
    }
    void SetUp() override {
        HeroTest::SetUp();
        Floor();
        bots = AddSystem<BotMovementSystem>();
    }
    static float Horizontal(const Vector3& aV) { return std::sqrt(aV.x * aV.x + aV.z * aV.z); }

    BotMovementSystem* bots = nullptr;
};

// Speed is measured as distance covered: one second of travel along z reads directly as metres per
// second. The bots stay in the world, 10 m apart, and start at z -20 to leave room for the run.
TEST_F(Controller, ARunRequestRunsAtTheRunClipsSpeedAndAHalfRequestWalks) {
    struct Case {
        float request;
        float speed;  // metres per second of the clips' root motion
    };
    // A request between the two clips blends their speeds: 0.75 lies midway between 0.5 and 1, and
    // 3.25 midway between 2.0 and 4.5.
    const Case cases[] = {{1.0f, 4.5f}, {0.5f, 2.0f}, {0.75f, 3.25f}};
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        TestHero bot = Bot({x, 0, -20}, {}, "Bot" + std::to_string(c.request));
        x += 10.0f;
        bot.control->state.move = Vector3(0, 0, c.request);
        // Two seconds to get up to speed before the measured one, or the acceleration would lower
        // the result.
        Seconds(2.0f);
        const Vector3 before = bot.position();
        Seconds(1.0f);
        const Vector3 after = bot.position();
        EXPECT_NEAR(after.z - before.z, c.speed, 0.05f);
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(bot.controller->HorizontalSpeed(), c.speed, 0.05f);
        EXPECT_TRUE(bot.controller->OnGround);
        bot.control->ResetMovement();
    }
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

TEST_F(Controller, AStandingCharacterTurnsSlowerTheFurtherItHasToTurn) {
    struct Case {
        float angle;  // where lookPos lies, degrees to the right of forward
        float scale;  // (1.01 - |angle| / 180)
    };
    // 180 degrees gives 1.01 - 1 = 0.01, 90 gives 1.01 - 0.5 = 0.51 and -45 gives 1.01 - 0.25 =
    // 0.76. The extra 0.01 keeps a half turn from stalling at zero.
    const Case cases[] = {{180.0f, 0.01f}, {90.0f, 0.51f}, {-45.0f, 0.76f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        TestHero bot = Bot({0, 0, 0});
        Seconds(0.5f);
        ASSERT_NEAR(bot.yaw(), 0.0f, 1e-3f);
        bot.controller->lookInCameraDirection = true;
        const float rad = c.angle / 57.29578f;
        bot.control->state.lookPos = bot.position() + Vector3(std::sin(rad), 0, std::cos(rad)) * 5.0f;
        // One physics step of the controller, then the step that applies its turn.
        platform::Time::SetInFixedTimeStep(true);
        // Called directly instead of through a frame, so that the turn of a single step is
        // measured while the full angle is still ahead.
        bot.controller->FixedUpdateMovement();
        platform::Time::SetInFixedTimeStep(false);
        platform::Physics::Simulate(platform::Time::fixedDeltaTime());
        // The angle times its scale is 1.8 for 180, 45.9 for 90 and -34.2 for -45, so a half turn
        // starts slowest, and the sign keeps the direction of the turn.
        const float expected =
            c.angle * c.scale * platform::Time::fixedDeltaTime() * bot.controller->turnSpeed;
        EXPECT_NEAR(bot.yaw(), expected, 0.01f);
        // Destroying the rig takes the character and its puppet with it, and the frame lets that
        // finish before the next case puts a bot on the same spot.
        platform::Destroy(bot.rig);
        Frame();
    }
}

TEST_F(Controller, StandingStillOnASlopeHoldsTheCharacterWhereItIs) {
    // The block is centred at y 0 and tilts about its centre, so above that point its surface is
    // at 1 / cos 20, about 1.06 m. The bot drops from 2.2 and has to settle up there, not on the
    // floor.
    platform::GameObject* ramp = Block("Ramp", {10, 1, 0}, {6, 2, 6}, "Ground");
    ramp->transform()->SetRotation(platform::EulerToRotation({20, 0, 0}));
    TestHero bot = Bot({10, 2.2f, 0});
    Seconds(1.5f);
    const Vector3 settled = bot.position();
    EXPECT_GT(settled.y, 0.5f) << "it stands on the ramp";
    Seconds(3.0f);
    EXPECT_NEAR(glm::length(bot.position() - settled), 0.0f, 0.01f);
    EXPECT_LT(glm::length(bot.body->velocity()), 1e-3f);
}

TEST_F(Controller, JumpsGoUpOnlyFromAGroundedStateAndNotWhileCrouching) {
    struct Case {
        const char* what;
        bool crouch;
        const char* baseState;  // the base layer's state first (a prisoner's seat is not a grounded one)
        const char* controller;
        bool rises;
    };
    const Case cases[] = {
        {"a plain jump", false, nullptr, "Animation/hero_controller", true},
        {"crouching", true, nullptr, "Animation/hero_controller", false},
        {"seated", false, "Sit", "Animation/prisoner_controller", false},
    };
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroSetUp setUp;
        setUp.controller = c.controller;
        TestHero bot = Bot({x, 0, 10}, setUp, c.what);
        x += 10.0f;
        // Set ahead of the half second below, which gives the animator time to reach the seat. The
        // assertion then confirms the state, so that a missing rise is a refusal while seated.
        if (c.baseState) bot.animator->SetBool("Seat", true);
        Seconds(0.5f);
        if (c.baseState) {
            ASSERT_TRUE(bot.animator->GetCurrentAnimatorStateInfo(0).IsName(c.baseState));
        }
        bot.control->state.crouch = c.crouch;
        bot.control->state.jump = true;
        // The peak is kept because a jumper may be on its way down after 30 frames, half a second.
        // The limits of 1.0 and 0.05 m lie far apart, so a weak hop fails in both kinds of case.
        float highest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Frame();
            highest = std::max(highest, bot.position().y);
        }
        bot.control->state.jump = false;
        if (c.rises) {
            EXPECT_GT(highest, 1.0f);
        } else {
            EXPECT_LT(highest, 0.05f);
        }
    }
}

TEST_F(Controller, WhileThePuppetIsDownNoRequestMovesItNoJumpLiftsItAndNoActionStarts) {
    TestHero bot = Bot({0, 0, 0});
    bot.controller->actions.push_back(MoxCharacterMelee::Action{});
    bot.controller->actions.back().anim.stateName = "Chop";
    bot.controller->actions.back().anim.layer = 4;
    Seconds(0.5f);
    ASSERT_TRUE(bot.puppet->Knock(Vector3(1, 0, 0), 10.0f));
    const Vector3 start = bot.position();
    const double lastAction = bot.controller->lastActionTime();
    // The requests are written again before each frame because move is dropped while the puppet is
    // down; written once, it would test a single frame.
    for (int i = 0; i < 40; ++i) {
        bot.control->state.move = Vector3(0, 0, 1);
        bot.control->state.jump = true;
        bot.control->state.actionIndex = 1;
        Frame();
    }
    EXPECT_LT(Horizontal(bot.position() - start), 0.01f);
    EXPECT_LT(bot.position().y, 0.05f);
    EXPECT_EQ(bot.control->state.move, Vector3(0.0f))
        << "root motion of a knocked character drops the request";
    EXPECT_EQ(bot.controller->lastActionTime(), lastAction);
    EXPECT_FALSE(bot.animation->PhysicsBlow);

    // Back on its feet it acts again.
    bot.puppet->Recover();
    // Jump is withdrawn but actionIndex stays at 1, and that standing request is what starts the
    // action the last check looks for.
    bot.control->state.jump = false;
    for (int i = 0; i < 40; ++i) {
        bot.control->state.move = Vector3(0, 0, 1);
        Frame();
    }
    EXPECT_GT(bot.position().z - start.z, 0.3f);
    EXPECT_NE(bot.controller->lastActionTime(), lastAction);
}

TEST_F(Controller, AnActionStartsOnItsIndexWithTheRightPropAndItsBlowLandsAfterTheDelay) {
    TestHero bot = Bot({0, 0, 0});
    platform::GameObject* axe = platform::World::Current().CreateObject("Axe");
    auto* prop = axe->AddComponent<MoxMeleeProp>();
    prop->propType = 1;
    prop->actionMassMlp = 3.0f;

    // The prop rule, case by case.
    struct Case {
        std::vector<int> required;
        bool holding;
        bool allowed;
    };
    // An empty list accepts whatever is or is not held, -1 stands for an empty hand, and the other
    // numbers are compared with the held prop's propType. One match is enough: {2, 1} accepts the
    // axe of type 1, {2} does not.
    const Case cases[] = {
        {{}, false, true}, {{}, true, true},   {{-1}, false, true}, {{-1}, true, false},
        {{1}, true, true}, {{2}, true, false}, {{1}, false, false}, {{2, 1}, true, true},
    };
    for (const Case& c : cases) {
        bot.hand->SetCurrentProp(c.holding ? prop : nullptr);
        MoxCharacterMelee::Action a;
        a.requiredPropTypes = c.required;
        EXPECT_EQ(bot.controller->PropAllows(a), c.allowed)
            << "required " << c.required.size() << " types, holding " << c.holding;
    }

    // A chop with the axe in hand: the animation cross-fades into it, the prop is stronger for the
    // action's time, and the blow lands half a second in.
    bot.hand->SetCurrentProp(prop);
    MoxCharacterMelee::Action chop;
    chop.name = "Chop";
    chop.duration = 0.9f;
    chop.minFrequency = 1.0f;
    chop.anim.stateName = "Chop";
    chop.anim.layer = 4;
    chop.anim.transitionDuration = 0.1f;
    chop.requiredPropTypes = {1};
    bot.controller->actions.push_back(chop);
    Seconds(0.3f);
    bot.control->state.actionIndex = 1;
    Frame();
    // The request lasts one frame, so the action is started once; from here it runs on its own
    // time.
    bot.control->state.actionIndex = 0;
    EXPECT_TRUE(bot.animator->GetNextAnimatorStateInfo(4).IsName("Chop") ||
                bot.animator->GetCurrentAnimatorStateInfo(4).IsName("Chop"));
    EXPECT_TRUE(prop->IsInAction());
    EXPECT_FLOAT_EQ(prop->mass, 3.0f);
    // Counted from the request, the checks fall at about 0.42 s (before the blow at 0.5), 0.57 s
    // (after it) and 1.07 s (past the 0.9 s duration).
    Seconds(0.4f);
    EXPECT_FALSE(bot.animation->PhysicsBlow);
    Seconds(0.15f);
    EXPECT_TRUE(bot.animation->PhysicsBlow);
    Seconds(0.5f);
    EXPECT_FALSE(prop->IsInAction());
    EXPECT_FLOAT_EQ(prop->mass, 1.0f);
}

TEST_F(Controller, LowLedgesAreSteppedUpAndHighOnesStopTheCharacter) {
    struct Case {
        float height;
        bool climbs;
    };
    // Each ledge is as tall as its top is high, so it stands on the floor and shows the character
    // an upright face of that height.
    const Case cases[] = {{0.03f, true}, {0.08f, true}, {0.12f, true}, {0.45f, false}};
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // From z 2 to 22: still on it after three seconds of running.
        Block("Ledge", {x, c.height, 12.0f}, {3, c.height, 20});
        TestHero bot = Bot({x, 0, 0});
        x += 10.0f;
        bot.control->state.move = Vector3(0, 0, 1);
        float highest = 0.0f;
        for (int i = 0; i < 180; ++i) {
            Frame();
            highest = std::max(highest, bot.position().y);
        }
        if (c.climbs) {
            EXPECT_GT(bot.position().z, 8.0f);
            EXPECT_NEAR(bot.position().y, c.height, 0.01f);
            EXPECT_LT(highest, c.height + 0.06f) << "a step, not a hop";
        } else {
            // The ledge's face is at z 2 and the capsule's radius is 0.3, so a blocked character
            // rests with its centre at z 1.7.
            EXPECT_NEAR(bot.position().z, 2.0f - 0.3f, 0.05f);
            EXPECT_LT(bot.position().y, 0.05f) << "no climbing";
        }
        bot.control->ResetMovement();
    }
}

TEST_F(Controller, ACharacterDroppedAboveTheFloorFallsAndLands) {
    TestHero bot = Bot({0, 2.5f, 0});
    Seconds(0.3f);
    EXPECT_FALSE(bot.controller->OnGround);
    EXPECT_LT(bot.position().y, 2.5f);
    Seconds(1.5f);
    EXPECT_NEAR(bot.position().y, 0.0f, 0.02f);
    EXPECT_TRUE(bot.controller->OnGround);
}

TEST_F(Controller, ABrokenSetUpIsReportedOnceNamingTheObjectAndTheCharacterStaysPut) {
    // A controller whose one state plays the idle clip. It has the Forward parameter and the
    // grounded state, so the lack of forward root motion is what gets reported.
    const std::string stillClips = R"({ "type": "AnimatorController", "rig": "Animation/character_rig",
        "parameters": [ { "name": "Forward", "type": "Float" } ],
        "layers": [ { "name": "Base Layer", "states": [ { "name": "Grounded Directional",
            "clip": "Animation/Clips/idle" } ] } ] })";
    std::unique_ptr<platform::DataAsset> still = platform::Resources::ReadAssetText("still", stillClips);
    ASSERT_NE(still, nullptr);

    struct Case {
        const char* what;
        HeroSetUp setUp;
        const char* message;
    };
    HeroSetUp noBody, noCapsule, noModel, noAnimator, noRootMotion;
    noBody.body = false;
    noCapsule.capsule = false;
    noModel.model = false;
    noAnimator.animator = false;
    const Case cases[] = {
        {"NoBody", noBody, "has no Rigidbody"},
        {"NoCapsule", noCapsule, "has no CapsuleCollider"},
        {"NoModel", noModel, "has no animated model"},
        {"NoAnimator", noAnimator, "without an Animator"},
        {"NoRootMotion", noRootMotion, "no clip with forward root motion"},
    };
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHero bot = Bot({x, 0, 20}, c.setUp, c.what);
        x += 8.0f;
        // Exchanged before the first frame, so the character has not run on the hero's controller.
        // The cast relies on the asset text naming the type AnimatorController.
        if (std::string(c.what) == "NoRootMotion")
            bot.animator->SetController(static_cast<platform::AnimatorController*>(still.get()));
        const Vector3 start = bot.position();
        for (int i = 0; i < 120; ++i) {
            bot.control->state.move = Vector3(0, 0, 1);
            Frame();
        }
        EXPECT_LT(Horizontal(bot.position() - start), 1e-3f);
        EXPECT_EQ(Logged(c.message), 1) << problems->All();
        // The path comes from HeroTest::Character, which puts the object under a rig named after
        // it: '/NoBodyRig/NoBody'.
        EXPECT_EQ(Logged("'/" + std::string(c.what) + "Rig/" + c.what + "'"), 1) << problems->All();
        EXPECT_TRUE(bot.controller->IsBroken());
    }
    EXPECT_EQ(problems->lines().size(), std::size(cases)) << problems->All();
}

TEST_F(Controller, ARequestThatIsNotANumberIsIgnoredAndReportedOnce) {
    TestHero bot = Bot({0, 0, 0});
    Seconds(0.3f);
    const Vector3 start = bot.position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One request is bad in x while z asks for a full run, the other is infinite in y alone.
    // Alternating them shows that the whole vector is dropped and that a change of kind brings no
    // second report.
    const Vector3 bad[] = {{nan, 0, 1}, {0, std::numeric_limits<float>::infinity(), 0}};
    for (int i = 0; i < 60; ++i) {
        bot.control->state.move = bad[i % 2];
        Frame();
    }
    EXPECT_TRUE(moxwork::utils::MoxVector::IsFinite(bot.position()));
    EXPECT_LT(Horizontal(bot.position() - start), 1e-3f);
    EXPECT_EQ(Logged("not a number"), 1) << problems->All();
    // A sound request afterwards moves it.
    for (int i = 0; i < 60; ++i) {
        bot.control->state.move = Vector3(0, 0, 1);
        Frame();
    }
    EXPECT_GT(bot.position().z - start.z, 1.0f);
}

TEST_F(Controller, BotsAreDrivenWithoutInputAndTheHeroIsNoBot) {
    // Both movement systems run here, to show that each character is driven by its own: the hero
    // has no agent, so it is missing from the bots' nodes.
    auto* movement = AddSystem<CharacterMovementSystem>();
    TestHero hero = Character({0, 0, 0});
    TestHero bot = Bot({5, 0, 0});
    Frame();
    ASSERT_EQ(bots->Nodes()->Count(), 1);
    EXPECT_EQ((*bots->Nodes())[0]->CharacterPuppet, bot.controller);
    // The hero runs on the keys; the bot, asked for nothing, stands and keeps its heading.
    input->PlayScript(platform::InputScript::Parse("frame=1 key down W\n", "keys"));
    // The script presses W and does not release it, so the hero runs for the full two seconds; 3 m
    // is well under the 9 m of full speed.
    Seconds(2.0f);
    EXPECT_GT(hero.position().z, 3.0f) << "W runs along the camera (none here: +z)";
    EXPECT_NEAR(bot.position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(bot.position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(bot.yaw(), 0.0f, 1e-3f);
    EXPECT_EQ(bot.control->state.move, Vector3(0.0f)) << "the keys never reach a bot";
    (void)movement;
}

}  // namespace
