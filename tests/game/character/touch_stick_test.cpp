// The touch stick as the player meets it, through the real pointer path (scripted fingers, the UI
// toolkit, the view's touch area): deflection and direction, the base under the finger and back at rest,
// a second finger, the knob's glide, disabling while held, the one-shot touch; and the move request the
// stick or the keys become for the hero.
#include <cmath>
#include <string>

#include "framework/core/mox_engine.h"
#include "game/character/character_movement_system.h"
#include "game/character/touch_stick_controller.h"
#include "game/character/touch_stick_view.h"
#include "game/shell/menu.h"
#include "game/ui/resize_screen_handler.h"
#include "platform/input/input_script.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "tests/game/character/hero_fixture.h"

using namespace quarrow;
using platform::Vector2;
using platform::Vector3;

namespace {

class Stick : public quarrow::test::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        platform::GameObject* root = platform::World::Current().CreateObject("UIRoot");
        root->AddComponent<platform::UIRoot>();
        platform::World::Current().CreateObject("Game")->AddComponent<ResizeScreenHandler>();
        Menu* menu = moxwork::core::MoxEngine::Add<Menu>(0);
        stick = menu->Create<TouchStickController>();
        ASSERT_NE(stick->View(), nullptr);
        view = stick->View();
        Frames(2);
    }
    // Plays aLines (input-script commands, one per frame from the next one) and runs their frames.
    void Play(const std::string& aLines) {
        std::string script;
        int frame = 1;
        size_t start = 0;
        while (start < aLines.size()) {
            const size_t end = aLines.find('\n', start);
            script += "frame=" + std::to_string(frame++) + " " + aLines.substr(start, end - start) + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
        const platform::InputScript s = platform::InputScript::Parse(script, "stick");
        ASSERT_TRUE(s.ok()) << s.ErrorText();
        input->PlayScript(s);
        Frames(frame);
    }
    Vector3 Base() const { return view->container->transform()->localPosition(); }

    TouchStickController* stick = nullptr;
    TouchStickView* view = nullptr;
};

TEST_F(Stick, ADragGivesItsDirectionScaledByDeflectionAndTheKnobStopsAtTheRadius) {
    struct Case {
        Vector2 drag;  // screen pixels (= UI units on the design screen)
        Vector2 direction;
        float force;
    };
    const Case cases[] = {
        {{330, 0}, {1, 0}, 1.0f},                                 // three radii to the right
        {{0, 44}, {0, 0.4f}, 0.4f},                               // 0.4 of the radius up
        {{-66, 0}, {-0.6f, 0}, 0.6f},                             // 0.6 to the left
        {{220, 220}, {0.70711f, 0.70711f}, 1.0f},                 // far out along the diagonal
        {{3, -4}, {0.6f / 22.0f, -0.8f / 22.0f}, 5.0f / 110.0f},  // no dead zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drag.x) + ", " + std::to_string(c.drag.y));
        Play("touch down 0 414 896\ntouch move 0 " + std::to_string(414 + c.drag.x) + " " +
             std::to_string(896 + c.drag.y));
        ASSERT_TRUE(stick->IsTouched());
        EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-4f);
        EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-4f);
        EXPECT_NEAR(stick->Force(), c.force, 1e-4f);
        EXPECT_NEAR(glm::length(view->knobPosition()), c.force * view->radius, 1e-3f);
        const float angle = stick->Angle() / 57.29578f;
        EXPECT_NEAR(std::cos(angle) * c.force, c.direction.x, 1e-4f);
        EXPECT_NEAR(std::sin(angle) * c.force, c.direction.y, 1e-4f);
        Play("touch up 0");
        EXPECT_FALSE(stick->IsTouched());
        EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    }
}

TEST_F(Stick, ThePressPutsTheBaseUnderTheFingerAndLettingGoReturnsItToRest) {
    const Vector3 rest(0.0f, 0.2f * 1792.0f - 896.0f, 0.0f);
    Seconds(0.3f);
    EXPECT_NEAR(glm::length(Base() - rest), 0.0f, 1e-3f) << "at rest from the start";
    Play("touch down 0 600 300");
    EXPECT_NEAR(glm::length(Base() - Vector3(186, -596, 0)), 0.0f, 1e-3f);
    Play("touch move 0 650 300\ntouch up 0");
    Seconds(0.3f);
    EXPECT_NEAR(glm::length(Base() - rest), 0.0f, 1e-3f);
}

TEST_F(Stick, ASecondFingerIsIgnoredAndItsReleaseDoesNotReleaseTheStick) {
    Play("touch down 0 414 896\ntouch move 0 414 1006");
    const Vector3 base = Base();
    Play("touch down 1 100 100\ntouch move 1 300 100\ntouch up 1");
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f);
    EXPECT_EQ(Base(), base);
    EXPECT_EQ(view->touchId(), 0);
    Play("touch up 0");
    EXPECT_FALSE(stick->IsTouched());
}

TEST_F(Stick, OnReleaseTheDirectionIsZeroAtOnceAndTheKnobGlidesToTheCentre) {
    Play("touch down 0 414 896\ntouch move 0 524 896");
    ASSERT_NEAR(view->dist(), 110.0f, 1e-3f);
    // The release frame: direction zero already, the knob has only just begun to glide.
    Play("touch up 0");
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    const float after = view->dist();
    EXPECT_GT(after, 90.0f);
    Frames(15);
    EXPECT_NEAR(view->dist(), after * std::pow(1.0f - 4.0f / 60.0f, 15.0f), 0.01f);
    EXPECT_NEAR(view->knobPosition().x, view->dist(), 1e-3f) << "along the way it left";
}

TEST_F(Stick, DisablingWhileHeldZeroesItAtOnceAndReturnsTheBaseToRest) {
    int releases = 0;
    view->EventRelease.Subscribe([&] { ++releases; });
    Play("touch down 0 200 400\ntouch move 0 200 500");
    ASSERT_TRUE(stick->IsTouched());
    stick->SetEnable(false);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    Play("touch move 0 300 600");
    EXPECT_EQ(stick->Direction(), Vector2(0.0f)) << "a disabled stick ignores drags";
    Seconds(0.3f);
    EXPECT_NEAR(Base().y, 0.2f * 1792.0f - 896.0f, 1e-3f);
    EXPECT_NEAR(Base().x, 0.0f, 1e-3f);
    // Disabled, a new press does nothing; enabled again, it works.
    Play("touch up 0\ntouch down 0 414 896");
    EXPECT_FALSE(stick->IsTouched());
    Play("touch up 0");
    stick->SetEnable(true);
    Play("touch down 0 414 896\ntouch move 0 414 950");
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_GT(stick->Direction().y, 0.0f);
    EXPECT_GE(releases, 1);
}

TEST_F(Stick, TheOneShotTouchRunsOnceWhileTheTouchEventRunsEveryTime) {
    int shots = 0, touches = 0;
    stick->OnTouch([&] { ++shots; });
    view->EventTouch.Subscribe([&] { ++touches; });
    Play("touch down 0 414 896\ntouch up 0\ntouch down 0 414 896\ntouch up 0");
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(touches, 2);
    // A later callback replaces an earlier one that never ran.
    int first = 0, second = 0;
    stick->OnTouch([&] { ++first; })->OnTouch([&] { ++second; });
    Play("touch down 0 414 896\ntouch up 0");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Stick, SetVisibleFadesTheRingAndKnobToTheirAlphaOrOut) {
    EXPECT_FLOAT_EQ(view->sprStick->alpha(), 0.4f);
    stick->SetVisible(false);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(view->sprStick->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(view->sprBackground->alpha(), 0.0f);
    stick->SetVisible(true);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(view->sprBackground->alpha(), 0.4f);
}

// The request the stick (or the keys) becomes: camera-relative, horizontal, walk or run.
TEST(MoveRequest, WalksUnderHalfDeflectionRunsBeyondAndWalkByDefaultSwaps) {
    struct Case {
        Vector2 input;
        bool shift, walkByDefault;
        float length;
    };
    const Case cases[] = {
        {{0, 0.4f}, false, false, 0.5f}, {{0, 0.6f}, false, false, 1.0f}, {{0.6f, 0}, true, false, 0.5f},
        {{0, 1}, false, true, 0.5f},     {{0, 0.4f}, false, true, 1.0f},  {{0.3f, 0.3f}, false, false, 0.5f},
        {{0, 0}, false, false, 0.0f},
    };
    const platform::Quaternion camera = platform::EulerToRotation({55, -90, 0});
    for (const Case& c : cases) {
        const Vector3 m = CharacterMovementSystem::MoveRequest(c.input, camera, platform::axes::kUp, c.shift,
                                                               c.walkByDefault);
        EXPECT_NEAR(glm::length(m), c.length, 1e-5f) << c.input.x << ", " << c.input.y;
        EXPECT_NEAR(m.y, 0.0f, 1e-6f);
    }
    // Up the screen is the camera's forward on the ground (west here).
    const Vector3 up =
        CharacterMovementSystem::MoveRequest({0, 1}, camera, platform::axes::kUp, false, false);
    EXPECT_NEAR(up.x, -1.0f, 1e-5f);
    EXPECT_NEAR(up.z, 0.0f, 1e-5f);
}

TEST(MoveRequest, ACameraLookingStraightDownStillGivesAHorizontalUnitRequestTowardsTheTopOfTheScreen) {
    for (float yaw : {-90.0f, 0.0f, 30.0f}) {
        const platform::Quaternion camera = platform::EulerToRotation({90, yaw, 0});
        for (Vector2 input : {Vector2(0, 1), Vector2(1, 0), Vector2(-0.6f, 0.8f)}) {
            const Vector3 m =
                CharacterMovementSystem::MoveRequest(input, camera, platform::axes::kUp, false, false);
            EXPECT_NEAR(m.y, 0.0f, 1e-5f);
            EXPECT_NEAR(glm::length(m), 1.0f, 1e-5f);
        }
        // Pushed straight up, the request cannot come from the camera's forward (it points down): it
        // goes where the top of the screen is, the camera's own up.
        const Vector3 m =
            CharacterMovementSystem::MoveRequest({0, 1}, camera, platform::axes::kUp, false, false);
        const Vector3 top = camera * platform::axes::kUp;
        EXPECT_NEAR(glm::dot(m, glm::normalize(Vector3(top.x, 0, top.z))), 1.0f, 1e-4f) << yaw;
    }
}

}  // namespace
