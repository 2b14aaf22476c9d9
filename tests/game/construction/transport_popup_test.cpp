// The train cars' popups on the information layer: the cargo bubble's two counters (a zero in the zero
// colour, its total in the normal one), icons set for the next show, and counters redrawn while shown;
// the crafting and locomotive bubbles fill from their members.
#include "framework/core/mox_engine.h"
#include "game/construction/transport_popups.h"
#include "game/shell/menu.h"
#include "game/ui/information_controller.h"
#include "platform/render/camera.h"
#include "tests/game/ui/game_ui_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

class TransportPopups : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // The tagged camera is in the scene before the information controller is created, so a
        // lookup by the main camera tag can find it.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->AddComponent<Camera>();
        info = moxwork::core::MoxEngine::Add<Menu>(0)->Create<InformationController>();
    }
    template <class T>
    T* MakePopup() {
        GameObject* go = World::Current().CreateObject("Car");
        // The object is inactive while the component is added, so the popup comes alive with
        // SetActive(true), once it is fully in place.
        go->SetActive(false);
        auto* popup = go->AddComponent<T>();
        go->SetActive(true);
        return popup;
    }
    InformationController* info = nullptr;
};

TEST_F(TransportPopups, TheCargoBubbleShowsItsCountersAndIcons) {
    auto* popup = MakePopup<CargoPopupInfo>();
    popup->SetIcons("ico_wood", "ico_stone");
    // Value A is left unset on purpose: it shows as 0 of 4 and gives the split colouring, while B
    // has 2 of 3. All of this is set before the popup is shown and has to reach the view when it
    // opens.
    popup->SetTotalA(4);
    popup->SetTotalB(3);
    popup->SetValueB(2);
    popup->ShowPopup();
    ASSERT_TRUE(popup->IsVisible());
    auto* view = dynamic_cast<CargoInfoView*>(popup->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sprIconA->spriteName, "ico_wood");
    EXPECT_EQ(view->sprIconB->spriteName, "ico_stone");
    EXPECT_EQ(view->lblValueA->text, "[FA5C5C]0[-][333333]/4[-]") << "the zero red, the total not";
    EXPECT_EQ(view->lblValueB->text, "[333333]2/3[-]");
    // Leaving zero also changes the markup: value and total now share one colour run instead of
    // two.
    popup->SetValueA(1);
    EXPECT_EQ(view->lblValueA->text, "[333333]1/4[-]") << "a member set while shown redraws";
    Step();
    EXPECT_GT(view->sprIconA->transform()->localScale().x, 1.2f) << "the changed counter's icon bounces";
}

TEST_F(TransportPopups, ACounterChangedWhileItsViewIsInactiveUpdatesWithoutABounce) {
    // The view is fetched straight from its slot and no popup is shown, so it stays inactive while
    // its values change. The label must still update, and the icon's scale must stay at exactly 1.
    const int slot = info->Get(InfoKind::CargoInfo);
    auto* view = dynamic_cast<CargoInfoView*>(info->GetView(slot));
    ASSERT_NE(view, nullptr);
    view->SetValues(3, 2, 3, 0);
    EXPECT_EQ(view->lblValueA->text, "[333333]2/3[-]");
    EXPECT_FLOAT_EQ(view->sprIconA->transform()->localScale().x, 1.0f);
}

TEST_F(TransportPopups, TheCraftingAndLocomotiveBubblesFillFromTheirMembers) {
    auto* crafting = MakePopup<CraftingPopupInfo>();
    crafting->SetFillTotal(2.0f);
    // The fill is value over total, 0.5 / 2.0 = 0.25. It is separate from the counter, which has
    // not been set yet and so reads as a red zero with no total.
    crafting->SetFillValue(0.5f);
    crafting->ShowPopup();
    auto* craftView = dynamic_cast<CraftingInfoView*>(crafting->View());
    ASSERT_NE(craftView, nullptr);
    EXPECT_FLOAT_EQ(craftView->sprFill->fillAmount, 0.25f);
    EXPECT_EQ(craftView->lblValue->text, "[FA5C5C]0[-]");
    crafting->SetValue(3);
    EXPECT_EQ(craftView->lblValue->text, "[333333]3[-]");

    auto* loco = MakePopup<LocomotivePopupInfo>();
    loco->SetTotalValue(10);
    loco->SetValue(4);
    loco->ShowPopup();
    auto* locoView = dynamic_cast<SimpleInfoView*>(loco->View());
    ASSERT_NE(locoView, nullptr);
    EXPECT_EQ(locoView->lblValue->text, "[333333]4/10[-]");
    // The bar stays full although the counter stands at 4 of 10: these two members reach the label
    // and do not drive the fill.
    EXPECT_FLOAT_EQ(locoView->sprFill->fillAmount, 1.0f);
    EXPECT_EQ(problems->Count(LogLevel::Warning), 0) << problems->All();
}

}  // namespace
