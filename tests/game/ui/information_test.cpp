// The information layer and the notification: panels handed out by kind and taken back once hidden, the
// counter panel's text and bounce, world points to the UI's space, popups that pin a panel over their
// object and give it back, and a slot that was never handed out reaching nothing.
#include "framework/core/mox_engine.h"
#include "game/items/interactive_area.h"
#include "game/shell/menu.h"
#include "game/ui/info_popup.h"
#include "game/ui/information_controller.h"
#include "game/ui/information_system.h"
#include "game/ui/information_view.h"
#include "game/ui/popup_notify_controller.h"
#include "game/ui/popup_notify_view.h"
#include "game/ui/simple_info_view.h"
#include "platform/render/camera.h"
#include "tests/game/ui/game_ui_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

// Puts a tagged main camera and a Menu holding the information layer on top of the base fixture's
// UI root. The three pointers are borrowed: nothing here deletes them, and the base teardown shuts
// the engine down and cleans the world.
class Information : public GameUiTest {
protected:
    void SetUp() override {
        // Has to come first: the base SetUp starts by cleaning the engine and the world, so a
        // camera or menu made before it would be wiped.
        GameUiTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->transform()->SetPositionAndRotation({0, 10, -10}, EulerToRotation({45, 0, 0}));
        camera = cam->AddComponent<Camera>();
        menu = moxwork::core::MoxEngine::Add<Menu>(0);
        info = menu->Create<InformationController>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the view
        // without checking it again.
        ASSERT_NE(info->View(), nullptr);
    }
    // A popup of aKind pinned over a point 2 m above aPosition, registered.
    InfoPopup* MakePopup(InfoKind aKind, const Vector3& aPosition = {}) {
        GameObject* go = World::Current().CreateObject("Crate");
        // Kept inactive until the kind and the target point are set, so that the activation
        // further down meets a fully configured popup.
        go->SetActive(false);
        go->transform()->SetPosition(aPosition);
        go->AddComponent<moxwork::core::MoxEntity>();
        auto* popup = go->AddComponent<InfoPopup>();
        popup->infoKind = aKind;
        GameObject* point = World::Current().CreateObject("point", go->transform());
        // The offset is local to the popup's object: with the object at (1, 0, 3) the point lies
        // at (1, 2, 3), and it moves along when the object moves.
        point->transform()->SetLocalPosition({0, 2, 0});
        popup->targetPoint = point->transform();
        go->SetActive(true);
        // Registration comes last, when the entity is active and already carries its InfoPopup.
        moxwork::core::MoxEngine::AddEntity(go->GetComponent<moxwork::core::MoxEntity>());
        return popup;
    }
    Camera* camera = nullptr;
    Menu* menu = nullptr;
    InformationController* info = nullptr;
};

// Follows the pool through a whole cycle: take a panel, take a second while the first is out, hide
// the first and take it again.
TEST_F(Information, PanelsAreHandedOutByKindAndComeBackOnceHidden) {
    const int made = info->PoolSize();
    EXPECT_EQ(made, 3) << "one panel of each kind the layer lists";
    const int first = info->Get(InfoKind::SimpleInfo);
    ASSERT_GE(first, 0);
    EXPECT_EQ(info->GetView(first)->kind, InfoKind::SimpleInfo);
    // The first panel is still handed out, although it was never shown, so this request cannot
    // reuse it and the pool grows from 3 to 4.
    const int second = info->Get(InfoKind::SimpleInfo);
    EXPECT_NE(second, first);
    EXPECT_EQ(info->PoolSize(), made + 1) << "a busy kind makes another panel";
    info->Show(first);
    EXPECT_TRUE(info->GetView(first)->Active());
    int hidden = -1;
    info->EventInfoHidden.Subscribe([&](int aIndex) { hidden = aIndex; });
    // Hide begins a fade rather than ending at once. The slot is reported through EventInfoHidden
    // and becomes free when the fade is over, for which 0.4 s is enough.
    info->Hide(first);
    Run(0.4f);
    EXPECT_EQ(hidden, first);
    EXPECT_FALSE(info->GetView(first)->Active());
    EXPECT_EQ(info->Get(InfoKind::SimpleInfo), first) << "the same panel again, no new one";
    EXPECT_EQ(info->PoolSize(), made + 1);
}

// The failed request yields -1, the same index the loop then feeds to Show, Hide and
// UpdatePosition: a caller that ignores the failure must do no harm.
TEST_F(Information, ASlotNeverHandedOutReachesNothingAndIsReportedOnce) {
    EXPECT_EQ(info->Get(InfoKind::PrisonerInfo), -1) << "no template of that kind";
    for (int i = 0; i < 3; ++i) {
        info->Show(-1);
        info->Hide(-1);
        info->UpdatePosition(-1, {1, 2, 3});
        info->Show(99);
    }
    EXPECT_EQ(info->GetView(-1), nullptr);
    // An index inside the pool that is not handed out shows nothing either.
    info->Show(0);
    // Repeated on purpose. The loop's twelve calls and these two on slot 0 leave two warnings in
    // all, so a caller that errs in each frame does not flood the log.
    info->Show(0);
    EXPECT_FALSE(info->GetView(0)->Active());
    EXPECT_EQ(problems->Count(LogLevel::Warning), 2) << problems->All();
    EXPECT_TRUE(problems->Has("the information slot 0 was not handed out"));
}

// Order matters here: the first values are set before Show to see the panel without its bounce,
// the last one after Show to see it with the bounce.
TEST_F(Information, ACounterShowsItsZeroInTheZeroColourAndBouncesOnlyWhenActive) {
    const int slot = info->Get(InfoKind::SimpleInfo);
    // The cast is unchecked and relies on Get having returned a slot of the requested kind, whose
    // view is a SimpleInfoView.
    auto* panel = static_cast<SimpleInfoView*>(info->GetView(slot));
    panel->SetTotal(3);
    panel->SetValue(0);
    // A zero gets a colour span of its own and leaves the slash and the total in the second span;
    // the value 2 below shares one span with them.
    EXPECT_EQ(panel->lblValue->text, "[FA5C5C]0[-][333333]/3[-]");
    panel->SetValue(2);
    EXPECT_EQ(panel->lblValue->text, "[333333]2/3[-]");
    EXPECT_FLOAT_EQ(panel->sprIcon->transform()->localScale().x, 1.0f) << "no bounce while inactive";
    // The total is set before the value, and the fill is their ratio: 1 of 4 gives 0.25.
    panel->SetFillTotal(4.0f);
    panel->SetFillValue(1.0f);
    EXPECT_FLOAT_EQ(panel->sprFill->fillAmount, 0.25f);
    info->Show(slot);
    panel->SetValue(3);
    Step();
    // A single frame after the change the scale is already above 1.2, so the bounce starts near
    // its large end instead of growing slowly.
    EXPECT_GT(panel->sprIcon->transform()->localScale().x, 1.2f) << "it bounces when shown";
}

// A point straight ahead of the camera projects to the middle of the screen at whatever tilt, so
// the expected (0, 0) needs no projection arithmetic. The z must come out as exactly 0 because
// panels lie flat in the UI.
TEST_F(Information, AWorldPointAtTheScreenCentreIsTheUisOrigin) {
    const Vector3 centre = camera->transform()->position() + camera->transform()->forward() * 10.0f;
    const Vector3 ui = info->ConvertToUICoordinates(centre);
    EXPECT_NEAR(ui.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ui.y, 0.0f, 1e-3f);
    EXPECT_EQ(ui.z, 0.0f);
    const Vector3 right = info->ConvertToUICoordinates(centre + camera->transform()->right() * 2.0f);
    // A loose bound: it fixes the direction and the rough size of the offset without tying the
    // test to the camera's field of view.
    EXPECT_GT(right.x, 50.0f);
}

// Walks one popup through its states: shown, waiting to hide, fading, gone, shown again. IsVisible
// turns false as soon as the hide is asked, while InfoIndex keeps the panel until the fade has
// ended.
TEST_F(Information, APopupPinsAPanelGivesItBackAfterItsDelayAndShowsAgainOnlyOnceItIsBack) {
    // The engine owns it (and frees it when the fixture shuts the engine down).
    auto* system = moxwork::core::MoxEngine::Add<InformationSystem>(0);
    system->Initialize();
    InfoPopup* popup = MakePopup(InfoKind::SimpleInfo, {1, 0, 3});
    popup->ShowPopup();
    ASSERT_TRUE(popup->IsVisible());
    // Remembered now because InfoIndex goes back to -1 at the end of the hide, while the view is
    // still examined after that.
    const int slot = popup->InfoIndex;
    InfoView* view = info->GetView(slot);
    EXPECT_EQ(view->transform()->localPosition(), info->ConvertToUICoordinates({1, 2, 3}));
    popup->transform()->SetPosition({2, 0, 3});
    // Following the object is the work of the engine's Execute; moving the transform alone does
    // not move the panel.
    moxwork::core::MoxEngine::Execute();
    EXPECT_EQ(view->transform()->localPosition(), info->ConvertToUICoordinates({2, 2, 3})) << "it follows";

    popup->HidePopup();
    EXPECT_FALSE(popup->IsVisible());
    // Both calls are needed: Execute runs the engine's systems, Step advances the time and the
    // tweens. Each block of 20 frames is about 0.33 s, so the checks fall at about 0.33 s (still
    // waiting), 0.67 s (fading) and 1 s (gone).
    for (int i = 0; i < 20; ++i) {
        moxwork::core::MoxEngine::Execute();
        Step();
    }
    EXPECT_TRUE(view->Active()) << "the hide waits delayBeforeHide";
    for (int i = 0; i < 20; ++i) {
        moxwork::core::MoxEngine::Execute();
        Step();
    }
    EXPECT_TRUE(view->Active()) << "then fades out";
    // Asked in the middle of the fade: the request is dropped, not queued, which is why the popup
    // has to be shown anew once its index is -1.
    popup->ShowPopup();
    EXPECT_FALSE(popup->IsVisible()) << "its panel is still going";
    for (int i = 0; i < 20; ++i) {
        moxwork::core::MoxEngine::Execute();
        Step();
    }
    EXPECT_FALSE(view->Active());
    EXPECT_EQ(popup->InfoIndex, -1);
    popup->ShowPopup();
    EXPECT_TRUE(popup->IsVisible());

    // Stopping play hides every popup at once.
    InfoPopup* other = MakePopup(InfoKind::SimpleInfo, {4, 0, 4});
    other->ShowPopup();
    // No frame runs between this call and the checks, so Stop takes effect without the delay that
    // HidePopup goes through.
    system->Stop();
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(other->IsVisible());
    // The request refused during the fade is an ordinary case and must not be logged.
    EXPECT_EQ(problems->Count(LogLevel::Warning), 0) << problems->All();
}

// No InformationSystem is added, so the popup deals with the information layer directly. With
// InfoIndex left at -1, updating the position and hiding must be harmless and add no second
// warning.
TEST_F(Information, APopupWhoseKindHasNoPanelSaysSoOnceAndShowsNothing) {
    InfoPopup* popup = MakePopup(InfoKind::PrisonerInfo);
    popup->ShowPopup();
    popup->ShowPopup();
    popup->UpdatePosition();
    popup->HideImmediately();
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(popup->InfoIndex, -1);
    EXPECT_EQ(problems->Count(LogLevel::Warning), 1) << problems->All();
    EXPECT_TRUE(problems->Has("Crate: the information layer has no panel of kind `PrisonerInfo`"));
}

TEST_F(Information, APopupHearsThePlayerComeAndGo) {
    GameObject* zone = World::Current().CreateObject("Zone");
    auto* area = zone->AddComponent<InteractiveArea>();
    GameObject* go = World::Current().CreateObject("Car");
    go->SetActive(false);
    auto* popup = go->AddComponent<InfoPopup>();
    // Set while the object is still inactive, so the area is known by the time the popup is
    // activated.
    popup->interactiveArea = area;
    go->SetActive(true);
    GameObject* hero = World::Current().CreateObject("Hero");
    hero->SetTag("Player");
    area->Enter(hero);
    // Enter and Exit are each followed by an Update of the area before the popup's flag is read;
    // the exit is given two.
    area->Update();
    EXPECT_TRUE(popup->IsGotTouch);
    area->Exit(hero);
    area->Update();
    area->Update();
    EXPECT_TRUE(popup->IsLostTouch);
}

// The timing proves the point. The sequence is unfinished 1.6 s after the first Show and finished
// by 1.9 s, which is just 0.9 s after the second Show; a restarted sequence would still be running
// then.
TEST_F(Information, ANotificationRisesWaitsAndFloatsAwayAndASecondShowOnlyChangesTheText) {
    auto* notify = menu->Create<PopupNotifyController>();
    ASSERT_NE(notify->View(), nullptr);
    EXPECT_FALSE(notify->IsViewActive());
    int completed = 0;
    notify->View()->EventComplete.Subscribe([&] { ++completed; });
    notify->SetDescription("Tap on a star to rate us :)")->Show();
    EXPECT_TRUE(notify->IsViewActive());
    Run(1.0f);
    // It is the container inside the view that moves. After one second it is between -100 and 0,
    // on its way up.
    const Vector3 midway = notify->View()->container->transform()->localPosition();
    EXPECT_LT(midway.y, 0.0f);
    EXPECT_GT(midway.y, -100.0f);
    notify->SetDescription("The prisoners are getting restless!")->Show();
    EXPECT_EQ(notify->View()->description->text, "The prisoners are getting restless!");
    Run(0.6f);
    EXPECT_EQ(completed, 0) << "the running sequence went on, not restarted";
    Run(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(notify->IsViewActive()) << "the view goes when its sequence ends";
}

}  // namespace
