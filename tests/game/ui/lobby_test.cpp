// The lobby's first touch: showing the lobby enables the touch stick and arms its one-shot touch; the
// first touch starts play (the stick becomes visible, the HUD shows, the lobby hides) and a second touch
// starts nothing again.
#include "framework/core/mox_engine.h"
#include "game/character/touch_stick_controller.h"
#include "game/character/touch_stick_view.h"
#include "game/shell/menu.h"
#include "game/ui/in_game_controller.h"
#include "game/ui/lobby_controller.h"
#include "game/ui/resize_screen_handler.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/sprite.h"
#include "tests/game/ui/game_ui_fixture.h"

using namespace quarrow;

namespace {

class Lobby : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        rootObject->AddComponent<ResizeScreenHandler>();
        menu = moxwork::core::MoxEngine::Add<Menu>(0);
        lobby = menu->Create<LobbyController>();
        hud = menu->Create<InGameController>();
        stick = menu->Create<TouchStickController>();
        // As the game starts: disabled and invisible.
        stick->SetEnable(false)->SetVisible(false);
        Run(0.3f);
    }
    void Touch() {
        platform::PointerEvent press;
        press.touchId = 0;
        press.position = {414, 896};
        stick->View()->PressHandler(press);
        stick->View()->ReleaseHandler(press);
    }

    Menu* menu = nullptr;
    LobbyController* lobby = nullptr;
    InGameController* hud = nullptr;
    TouchStickController* stick = nullptr;
};

TEST_F(Lobby, TheFirstTouchStartsPlayOnceAndTheStickBecomesVisible) {
    Touch();
    EXPECT_FALSE(hud->IsViewActive()) << "a disabled stick ignores touches before the lobby";
    lobby->Show();
    Run(0.6f);
    EXPECT_TRUE(lobby->IsViewActive());
    EXPECT_TRUE(lobby->IsWaitingForTouch());
    EXPECT_TRUE(stick->View()->isEnabled());
    EXPECT_FLOAT_EQ(stick->View()->sprStick->alpha(), 0.0f);

    Touch();
    EXPECT_FALSE(lobby->IsWaitingForTouch());
    Run(0.6f);
    EXPECT_FALSE(lobby->IsViewActive());
    EXPECT_TRUE(hud->IsViewActive());
    EXPECT_FLOAT_EQ(stick->View()->sprStick->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(stick->View()->sprBackground->alpha(), 0.4f);

    // Later touches steer; they do not start play again.
    hud->Hide();
    Run(0.6f);
    Touch();
    Run(0.6f);
    EXPECT_FALSE(hud->IsViewActive());
    EXPECT_FALSE(lobby->IsViewActive());

    // Showing the lobby again (after a restart) arms the start once more.
    lobby->Show();
    Run(0.6f);
    Touch();
    Run(0.6f);
    EXPECT_TRUE(hud->IsViewActive());
    EXPECT_TRUE(problems->lines().empty()) << problems->All();
}

}  // namespace
