// The game's button: events, press and release scaling, disabled and loading states, captions.
#include "framework/tween/mox_tween_position.h"
#include "game/ui/preloader_view.h"
#include "game/ui/ui_button_trigger.h"
#include "platform/tween/ease.h"
#include "platform/ui/ui_button.h"
#include "tests/game/ui/game_ui_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

// Every event appends its word and a space to one string, so a single comparison checks order,
// count and absence together. Expected texts therefore end with a space.
class ButtonTrigger : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        GameObject* go = GameObject::Create("btnClaim", rootObject->transform());
        // The sprite is added first so that the trigger finds it on the object; disabling the
        // button fades this sprite.
        sprite = go->AddComponent<Sprite>();
        sprite->spriteName = "btn_green";
        trigger = go->AddComponent<UIButtonTrigger>();
        trigger->EventOver.Subscribe([this] { events += "over "; });
        trigger->EventOut.Subscribe([this] { events += "out "; });
        trigger->EventDown.Subscribe([this] { events += "down "; });
        trigger->EventUp.Subscribe([this] { events += "up "; });
        trigger->EventClick.Subscribe([this] { events += "click "; });
    }
    // One complete tap in the order a pointer makes it. The click comes after the release and
    // before the pointer leaves.
    void PressAndRelease() {
        PointerEvent e;
        trigger->OnPointerOver(e);
        trigger->OnPointerPress(e);
        trigger->OnPointerRelease(e);
        trigger->OnPointerClick(e);
        trigger->OnPointerOut(e);
    }

    Sprite* sprite = nullptr;
    UIButtonTrigger* trigger = nullptr;
    std::string events;
};

TEST_F(ButtonTrigger, RaisesEveryReportInOrder) {
    PressAndRelease();
    EXPECT_EQ(events, "over down up click out ");
}

TEST_F(ButtonTrigger, ADisabledButtonRaisesNothingAndDoesNotScale) {
    trigger->SetIsDisabled(true);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.5f);
    PressAndRelease();
    // Far longer than the 0.1 s press animation, so a scale change that had wrongly started would
    // show by now.
    Run(0.5f);
    EXPECT_EQ(events, "");
    EXPECT_FLOAT_EQ(trigger->Scale(), 1.0f);
    trigger->SetIsDisabled(false);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
}

TEST_F(ButtonTrigger, PressShrinksTo90PercentAndReleaseSpringsBack) {
    trigger->OnPointerPress({});
    Run(0.05f);
    // Cubic ease-out from 1 towards 0.9 over 0.1 s: half the time is 87.5 % of the way.
    EXPECT_NEAR(trigger->Scale(), 1.0f - 0.1f * EvaluateEase(Ease::OutCubic, 0.5f), 1e-3f);
    // Together with the first 0.05 s this makes 0.11 s, just past the end of the press, so the
    // scale must be 0.9 exactly and not merely near it.
    Run(0.06f);
    EXPECT_FLOAT_EQ(trigger->Scale(), 0.9f);
    trigger->OnPointerRelease({});
    // The release takes 0.25 s, so this is its midpoint: 0.9 + 0.1 * 0.875 = 0.9875. Fifteen equal
    // steps add up to that time without overshooting it.
    Run(0.125f, 0.125f / 15.0f);
    EXPECT_NEAR(trigger->Scale(), 0.9f + 0.1f * EvaluateEase(Ease::OutCubic, 0.5f), 1e-3f);
    Run(0.15f);
    EXPECT_FLOAT_EQ(trigger->Scale(), 1.0f);
}

TEST_F(ButtonTrigger, PressingDuringTheReleaseShrinksFromWhereItIs) {
    trigger->OnPointerPress({});
    Run(0.2f);
    trigger->OnPointerRelease({});
    // A fifth of the release, which leaves the scale strictly between its two ends when the next
    // press arrives.
    Run(0.05f);
    const float between = trigger->Scale();
    EXPECT_GT(between, 0.9f);
    EXPECT_LT(between, 1.0f);
    trigger->OnPointerPress({});
    // No jump: the first step moves a little from the current scale towards 0.9.
    Step(1.0f / 120.0f);
    EXPECT_LE(trigger->Scale(), between);
    // One step is 1/12 of the press time, and the ease-out covers about 23 % of the remaining way
    // in it. That is under 0.025 here, so the margin of 0.05 has room, while a press restarting
    // from full size would land above the earlier scale and fail the check before this one.
    EXPECT_GT(trigger->Scale(), between - 0.05f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(trigger->Scale(), 0.9f);
}

TEST_F(ButtonTrigger, DisabledWhileHeldDownItSpringsBackAndStaysDisabled) {
    // The release that would restore the size is ignored while disabled, so disabling gives it back.
    trigger->OnPointerPress({});
    Run(0.05f);
    trigger->SetIsDisabled(true);
    // Long enough for the whole 0.25 s spring back, which disabling starts from the half-pressed
    // scale.
    Run(0.3f);
    EXPECT_FLOAT_EQ(trigger->Scale(), 1.0f);
    trigger->OnPointerRelease({});
    // The late release adds no `up`: the button was disabled by then, so the event is dropped
    // along with the animation.
    EXPECT_EQ(events, "down ");
    // Enabled again, the next press shrinks as usual and a disable without a press leaves it alone.
    trigger->SetIsDisabled(false);
    trigger->SetIsDisabled(true);
    // Nothing was held down this time, so disabling has no size to restore and must not start a
    // tween.
    EXPECT_FALSE(trigger->pressTween().IsActive());
    trigger->SetIsDisabled(false);
    trigger->OnPointerPress({});
    Run(0.2f);
    EXPECT_FLOAT_EQ(trigger->Scale(), 0.9f);
}

TEST_F(ButtonTrigger, WithoutAnimationItRaisesDownAndUpWithoutScaling) {
    trigger->isAnimate = false;
    trigger->OnPointerPress({});
    Run(0.2f);
    trigger->OnPointerRelease({});
    EXPECT_EQ(events, "down up ");
    EXPECT_FLOAT_EQ(trigger->Scale(), 1.0f);
}

TEST_F(ButtonTrigger, ClearsTheToolkitButtonsTweenTarget) {
    GameObject* go = GameObject::Create("btnOther", rootObject->transform());
    // Kept inactive while the components are added, so that the trigger starts with the toolkit
    // button already beside it.
    go->SetActive(false);
    go->AddComponent<Sprite>();
    UIButton* button = go->AddComponent<UIButton>();
    go->AddComponent<UIButtonTrigger>();
    go->SetActive(true);
    // The toolkit button loses its target, which leaves the trigger as the one that animates the
    // press.
    EXPECT_FALSE(button->tweenTarget);
    EXPECT_TRUE(go->GetComponent<Widget>()->raycastTarget);
}

TEST_F(ButtonTrigger, DisablingStopsTheScaleAnimationAndLoadingSwapsTheIconForTheSpinner) {
    // Added after the trigger, yet disabling still switches it off, so the trigger must not depend
    // on having seen it at its own start.
    MoxTweenScale* pulse = trigger->gameObject()->AddComponent<MoxTweenScale>();
    GameObject* icon = GameObject::Create("icon", trigger->transform());
    trigger->icon = icon->AddComponent<Sprite>();
    GameObject* spinner = GameObject::Create("preloader", trigger->transform());
    spinner->AddComponent<Widget>();
    trigger->preloader = spinner->AddComponent<PreloaderView>();
    trigger->SetIsDisabled(true);
    EXPECT_FALSE(pulse->enabled());
    trigger->SetIsDisabled(false);
    EXPECT_TRUE(pulse->enabled());
    // Loading is a state of its own beside disabled: the spinner and the icon trade places, and
    // ending it brings the icon back.
    trigger->SetIsLoading(true);
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_FALSE(icon->activeSelf());
    trigger->SetIsLoading(false);
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_TRUE(icon->activeSelf());
}

TEST_F(ButtonTrigger, CaptionsNeedALabel) {
    EXPECT_EQ(trigger->Caption(), "");
    // Without a label the caption has nowhere to go. The call reports the button by its object
    // name and returns, and reading the caption stays a silent empty text.
    trigger->SetCaption("CLAIM");
    EXPECT_TRUE(problems->Has("Button `btnClaim` has no assigned label!")) << problems->All();
    EXPECT_TRUE(problems->Has("[ButtonTrigger]")) << problems->All();
    GameObject* caption = GameObject::Create("Caption", trigger->transform());
    trigger->label = caption->AddComponent<Label>();
    trigger->SetCaption("CLAIM");
    EXPECT_EQ(trigger->Caption(), "CLAIM");
}

TEST_F(ButtonTrigger, PointerReportsReachItThroughTheToolkit) {
    sprite->SetDimensions(200, 100);
    // Collect has to run after the size is set and before the raycast, so that the cast sees the
    // sprite with its new dimensions.
    UISystem::Current().Collect();
    EXPECT_EQ(UISystem::Current().Raycast(Vector2(414.0f, 896.0f)), sprite);
}

}  // namespace
