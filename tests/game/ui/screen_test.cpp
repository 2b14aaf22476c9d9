// The resize watch, anchoring of views, the widget tweens, the curtain and its spinner.
#include <cmath>

#include "game/shell/menu.h"
#include "game/ui/resize_screen_handler.h"
#include "game/ui/transition_controller.h"
#include "game/ui/transition_view.h"
#include "game/ui/ui_button_trigger.h"
#include "game/ui/ui_tween_extensions.h"
#include "tests/game/ui/game_ui_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

// Adds nothing to the base fixture; the tests begin with a UI root on a screen of 828 by 1792.
class Screens : public GameUiTest {};

// The handler polls the screen size from its frame update, so a change is seen after a frame has
// run and not inside Screen::SetSize.
TEST_F(Screens, TheResizeWatchRaisesOnTheFirstFrameAndOnChangesOnly) {
    struct Case {
        int width, height;
        float uiWidth, scale;
    };
    // The UI's height stays 1792 and its width is 1792 / height * width, rounded up: 1080x2340
    // gives 827.08 and so 828, 1280x720 gives 3185.8 and so 3186. The scale is that width over
    // 828.
    const Case cases[] = {
        {1080, 2340, 828.0f, 1.0f},
        {1080, 1920, 1008.0f, 1008.0f / 828.0f},
        // 1792 / 1440 * 720 is exactly 896; a float product lands just above it and would give 897.
        {720, 1440, 896.0f, 896.0f / 828.0f},
        {1280, 720, 3186.0f, 3186.0f / 828.0f},
        {828, 1792, 828.0f, 1.0f}};
    GameObject* go = GameObject::Create("Game");
    auto* handler = go->AddComponent<ResizeScreenHandler>();
    EXPECT_FLOAT_EQ(handler->Width(), 828.0f);
    // Before the first frame the width is already the default 828, but the scale is still 0.
    EXPECT_FLOAT_EQ(handler->Scale(), 0.0f);
    int raised = 0;
    Vector2 lastSize;
    handler->OnResizeEvent([&](Vector2 aSize, float) {
        ++raised;
        lastSize = aSize;
    });
    EXPECT_EQ(raised, 0);  // subscribing does not call
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        const int before = raised;
        // About six frames pass at the same size, yet the count may rise by one: the frames after
        // the first must stay silent.
        Run(0.1f);
        EXPECT_EQ(raised, before + 1) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(handler->Width(), c.uiWidth);
        EXPECT_FLOAT_EQ(handler->Height(), 1792.0f);
        EXPECT_FLOAT_EQ(handler->Scale(), c.scale);
        EXPECT_EQ(lastSize, Vector2(c.uiWidth, 1792.0f));
    }
}

TEST_F(Screens, TheResizeWatchMeasuresTheScreensRootNotAWorldCanvas) {
    // A world-space canvas that comes first in the scene (a pad's) must not be taken for the screen.
    World::Current().DestroyImmediate(rootObject);
    // Made before the screen's root, so that a search taking the first UIRoot it finds would pick
    // this one.
    GameObject* canvas = GameObject::Create("PadCanvas");
    auto* world = canvas->AddComponent<UIRoot>();
    world->mode = UIRootMode::World;
    // Differs from the screen root's 1440, so measuring the wrong root would show in Height.
    world->manualHeight = 400;
    GameObject* screenObject = GameObject::Create("UI Root");
    screenObject->AddComponent<UIRoot>()->manualHeight = 1440;
    auto* handler = GameObject::Create("Game")->AddComponent<ResizeScreenHandler>();
    Screen::SetSize(720, 1440);
    Run(0.05f);
    EXPECT_FLOAT_EQ(handler->Height(), 1440.0f);
    // With a manual height equal to the screen's the ratio is 1 and the width stays 720: 828 is a
    // starting value, not a lower limit.
    EXPECT_FLOAT_EQ(handler->Width(), 720.0f);
    EXPECT_FALSE(problems->Has("[ResizeScreenHandler]")) << problems->All();
}

TEST_F(Screens, AResizeWatchWithoutARootAssertsAndKeepsGoing) {
    // Destroyed immediately, since the handler looks for a root as soon as it is added, before a
    // frame could flush a deferred destruction. The fixture's rootObject must not be used after
    // this.
    World::Current().DestroyImmediate(rootObject);
    auto* handler = GameObject::Create("Game")->AddComponent<ResizeScreenHandler>();
    // Checked before a frame has run: the missing root is reported while the component is being
    // added.
    EXPECT_TRUE(problems->Has("[ResizeScreenHandler]")) << problems->All();
    Run(0.05f);
    // Updates without a root leave the default width untouched.
    EXPECT_FLOAT_EQ(handler->Width(), 828.0f);
}

// Covers both forms of SetAnchor: four margins, which stretch the widget with the root, and a
// position with four relative anchors, which keeps its size.
TEST_F(Screens, ViewsAnchorToTheRootWithRoundedMargins) {
    GameObject* go = GameObject::Create("View", rootObject->transform());
    go->AddComponent<Widget>();
    auto* view = go->AddComponent<TransitionView>();
    // The margins run left, top, right, bottom. Ten units beyond the root on all sides make 828 +
    // 20 = 848 wide and 1792 + 20 = 1812 high, still centred.
    view->SetAnchor(rootObject, -10.0f, 10.0f, 10.0f, -10.0f);
    EXPECT_FLOAT_EQ(view->Widget()->width, 848.0f);
    EXPECT_FLOAT_EQ(view->Widget()->height, 1812.0f);
    EXPECT_EQ(view->transform()->localPosition(), Vector3(0.0f));
    // Halves round to the even neighbour: -10.5 -> -10, 10.5 -> 10, 2.5 -> 2.
    view->SetAnchor(rootObject, -10.5f, 2.5f, 10.5f, -3.5f);
    EXPECT_EQ(view->Widget()->leftAnchor.absolute, -10);
    EXPECT_EQ(view->Widget()->rightAnchor.absolute, 10);
    EXPECT_EQ(view->Widget()->topAnchor.absolute, 2);
    // The same rounding on a negative half: -3.5 lies between -3 and -4 and goes to the even -4.
    EXPECT_EQ(view->Widget()->bottomAnchor.absolute, -4);
    // Around a position, keeping the size.
    view->Widget()->ResetAnchors();
    // The size is set after the anchors are reset, because while anchored the widget takes its
    // size from the root.
    view->Widget()->SetDimensions(100, 50);
    // With all four relative anchors at 0.5 the widget hangs on the root's centre, so the offset
    // (30, 40) becomes its local position.
    view->SetAnchor(rootObject, Vector2(30.0f, 40.0f), 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(view->Widget()->width, 100.0f);
    EXPECT_EQ(view->transform()->localPosition(), Vector3(30.0f, 40.0f, 0.0f));
    EXPECT_FALSE(view->Active() == false);
    // Switching the view off also switches off its game object, as the last check shows.
    view->SetActive(false);
    EXPECT_FALSE(view->Active());
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Screens, WidgetTweensStartAtOnceAndStopWithTheirTarget) {
    GameObject* go = GameObject::Create("S", rootObject->transform());
    Sprite* s = go->AddComponent<Sprite>();
    // Linear easing makes the values halfway easy to state: after 0.25 of 0.5 s the alpha is 0.5,
    // x is 50, the angle 45 degrees and the scale 1.5. The four tweens drive different properties
    // of one sprite and run side by side.
    Tween alpha = UISpriteExtension::DoAlpha(s, 1.0f, 0.0f, 0.5f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(s->alpha(), 1.0f);  // from-to writes the start at once
    Tween move = UIWidgetExtension::DoPosition(s, Vector3(100, 0, 0), 0.5f).SetEase(Ease::Linear);
    UIWidgetExtension::DoRotation(s, 0.0f, 90.0f, 0.5f).SetEase(Ease::Linear);
    UIWidgetExtension::DoScale(s, Vector3(2.0f), 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(s->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(s->transform()->localPosition().x, 50.0f, 1.0f);
    EXPECT_NEAR(s->transform()->localEulerAngles().z, 45.0f, 1.0f);
    EXPECT_NEAR(s->transform()->localScale().x, 1.5f, 0.02f);
    // Freed targets drop their tweens without a crash.
    Destroy(go);
    // Destroy is deferred; the object goes when Step flushes the destroyed ones at the end of the
    // frame.
    Step();
    Run(0.5f);
    EXPECT_FALSE(alpha.IsActive());
    EXPECT_FALSE(move.IsActive());
    GameObject* b = GameObject::Create("B", rootObject->transform());
    b->AddComponent<Sprite>();
    auto* trigger = b->AddComponent<UIButtonTrigger>();
    UIButtonTriggerExtension::DoAlpha(trigger, 0.0f, 0.1f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(trigger->Alpha(), 0.0f);
    Label* label = GameObject::Create("L", rootObject->transform())->AddComponent<Label>();
    UILabelExtension::DoScale(label, Vector3(0.5f), Vector3(1.0f), 0.1f);
    // No frame has run since the call: like the alpha tween above, a scale with a start value
    // writes it at once.
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 0.5f);
}

// Creates the curtain through the menu, as a controller with its view. The view belongs to the
// controller and goes with it, so the pointer is good while the controller exists.
class Transition : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        menu = moxwork::core::MoxEngine::Add<Menu>(0);
        controller = menu->Create<TransitionController>();
        view = controller->View();
        ASSERT_NE(view, nullptr);
    }
    Menu* menu = nullptr;
    TransitionController* controller = nullptr;
    TransitionView* view = nullptr;
};

// Creating the controller must not show the curtain. Its size has the margins of ten units on all
// sides, so it reaches past the screen's edges.
TEST_F(Transition, IsCreatedInactiveUnderTheRootAndAnchoredOverIt) {
    EXPECT_EQ(view->transform()->parent(), rootObject->transform());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FALSE(view->Active());
    EXPECT_FLOAT_EQ(view->Widget()->width, 848.0f);
    EXPECT_FLOAT_EQ(view->Widget()->height, 1812.0f);
    ASSERT_TRUE(view->preloader);
}

TEST_F(Transition, ShowsWithItsDelayAndHidesInAQuarterSecond) {
    int shown = 0, hidden = 0;
    controller->EventShowComplete.Subscribe([&] { ++shown; });
    controller->EventHideComplete.Subscribe([&] { ++hidden; });
    // The argument is a delay before a fade of 0.25 s. The object is active from the start but
    // fully transparent while it waits, so the checks fall at the end of the delay, inside the
    // fade and at its end.
    controller->Show(0.25f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
    Run(0.25f);
    EXPECT_LT(view->Alpha(), 0.05f);
    Run(0.125f);
    EXPECT_GT(view->Alpha(), 0.5f);
    EXPECT_LT(view->Alpha(), 1.0f);
    // One frame more than the time itself, because the tween advances in whole frames and might
    // otherwise end just after the check.
    Run(0.125f + 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);  // fully opaque 0.5 s after the call
    EXPECT_EQ(shown, 1);
    controller->Hide();
    Run(0.25f + 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // The event comes with the end of the fade, when the object has been switched off as well.
    EXPECT_EQ(hidden, 1);
    // A show always starts from nothing, even over a visible curtain.
    controller->ShowImmediately();
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    controller->Show();
    // Read without running a frame: Show itself resets the alpha from 1 to 0.
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
}

// Guards against a leftover fade: if ShowImmediately set the alpha without stopping the running
// hide, that tween would win in the following frames.
TEST_F(Transition, ShowingAtOnceDuringAHideStopsTheHide) {
    int hidden = 0;
    controller->EventHideComplete.Subscribe([&] { ++hidden; });
    controller->ShowImmediately();
    controller->Hide();
    // Well inside the hide's quarter of a second, so the fade is still running when the next call
    // comes.
    Run(0.1f);
    controller->ShowImmediately();
    Run(0.5f);
    // The hide's fade would have gone on to alpha 0 and switched the curtain off.
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_TRUE(controller->IsViewActive());
    // A hide that was stopped does not count as completed and raises nothing.
    EXPECT_EQ(hidden, 0);
}

// Unlike subscribers of EventShowComplete, these callbacks sit in a single slot per direction:
// setting one replaces the one before, and running it empties the slot.
TEST_F(Transition, OneShotCallbacksRunOnceAndTheLatestWins) {
    std::string ran;
    controller->OnShowComplete([&] { ran += "a"; });
    controller->OnShowComplete([&] { ran += "b"; });
    controller->Show();
    Run(0.3f);
    EXPECT_EQ(ran, "b");
    // No callback has been set since the last run, so this show completes without adding a letter.
    controller->Show();
    Run(0.3f);
    EXPECT_EQ(ran, "b");
    // A hide during a show drops the show's completion.
    controller->OnShowComplete([&] { ran += "c"; });
    controller->OnHideComplete([&] { ran += "h"; });
    controller->Show();
    Run(0.1f);
    // The show is cut off after 0.1 s, so \"c\" never runs, while the hide's own callback survives
    // and adds \"h\": \"b\" becomes \"bh\".
    controller->Hide();
    Run(0.3f);
    EXPECT_EQ(ran, "bh");
}

TEST_F(Transition, TheSpinnerLightsADotEveryEighthOfASecond) {
    controller->ShowImmediately();
    controller->ShowPreloaderImmediately(true);
    // Starts and updates run inside Step, so one frame passes before the spinner's state is read.
    Step();
    PreloaderView* spinner = view->preloader.Get();
    ASSERT_EQ(spinner->items().size(), 8u);
    // The dots sit on a circle of radius 56, the first at angle 0.
    EXPECT_NEAR(spinner->items()[0].sprite->transform()->localPosition().x, 56.0f, 1e-3f);
    // Eight dots are 45 degrees apart, so the one at index 2 is at 90 degrees, straight up.
    EXPECT_NEAR(spinner->items()[2].sprite->transform()->localPosition().y, 56.0f, 1e-3f);
    int changes = 0;
    int last = spinner->nextIndex();
    // Sixty frames are one second. At 8 frames a step that is 60 / 8 = 7.5, so 7 or 8 changes are
    // expected and the bounds of 7 and 9 leave a little room.
    for (int i = 0; i < 60; ++i) {
        Step(1.0f / 60.0f);
        if (spinner->nextIndex() != last) {
            ++changes;
            // Backwards round the circle.
            EXPECT_EQ(spinner->nextIndex(), (last + 7) % 8);
            // Adding 7 modulo 8 is one step back without a negative index: 3 goes to 2 and 0 goes
            // to 7.
            last = spinner->nextIndex();
        }
    }
    EXPECT_GE(changes, 7);
    EXPECT_LE(changes, 9);
    // A lit dot needs a second to fade to its floor of 0.1, just when its turn comes round again.
    while (spinner->nextIndex() == last)
        Step(1.0f / 60.0f);
    // Taken right after a change, so that the count of frames below starts at the beginning of a
    // step and covers one full round.
    const int lit = spinner->nextIndex();
    float lowest = 1.0f;
    int frames = 0;
    bool left = false;
    // Ends when the index has left this dot and come back to it. The limit of 200 frames, over
    // three seconds, lets a stuck spinner fail the checks below instead of hanging the test.
    while (frames < 200) {
        Step(1.0f / 60.0f);
        ++frames;
        if (spinner->nextIndex() != lit) {
            left = true;
            // Sampled just while the index is elsewhere, which is the time the dot has for fading.
            lowest = std::min(lowest, spinner->items()[static_cast<size_t>(lit)].sprite->alpha());
        } else if (left) {
            break;
        }
    }
    // Steps fall on whole frames: at 60 fps a step takes 8 frames instead of 7.5.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 1.0f, 0.1f);
    // A full round is 8 dots of 8 frames, 64 frames or about 1.07 s, hence the tolerance of 0.1
    // above; the dot is then at its floor.
    EXPECT_NEAR(lowest, 0.1f, 0.02f);
    controller->ShowPreloaderImmediately(false);
    EXPECT_FALSE(spinner->gameObject()->activeSelf());
}

TEST_F(Transition, SpinnerCallsOnACurtainWithoutOneAreAsserted) {
    // Clears the view's reference to the spinner; the call must then report the problem and return
    // instead of reaching through null.
    view->preloader = nullptr;
    controller->ShowPreloader(true);
    EXPECT_TRUE(problems->Has("No preloader in the Transition screen.")) << problems->All();
}

TEST_F(Transition, RemovingTheControllerDestroysItsView) {
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell. It is
    // taken before the controller goes, while the view can still be asked for its object.
    Ref<GameObject> object = view->gameObject();
    menu->DestroyController<TransitionController>();
    // The check follows a frame because destroyed objects are flushed at the end of Step.
    Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(menu->ContainsController<TransitionController>());
}

}  // namespace
