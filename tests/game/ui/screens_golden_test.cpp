// Every screen drawn off-screen over a plain background and compared with its golden image, on a
// portrait phone (828 x 1792) and in a landscape desktop window (1280 x 720). In the landscape window
// nothing may lie outside the screen, and every text must fit its label, even the longest a screen can
// show (level 9999, a reward of 500).
#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "game/ui/transition_view.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_camera.h"
#include "tests/game/ui/screens_fixture.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace quarrow;
using namespace quarrow::test;

namespace {

struct GoldenCase {
    const char* screen;
    int width;
    int height;
};

std::string CaseName(const GoldenCase& aCase) {
    return std::string(aCase.screen) + "_" + std::to_string(aCase.width) + "x" + std::to_string(aCase.height);
}

class ScreenGolden : public ScreensTest, public ::testing::WithParamInterface<GoldenCase> {
protected:
    void SetUp() override {
        const GoldenCase c = GetParam();
        WindowSettings ws;
        ws.mode = WindowMode::Offscreen;
        ws.width = c.width;
        ws.height = c.height;
        std::string error;
        window = Window::Open(ws, &error);
        if (!window) GTEST_SKIP() << "No GL context could be created off-screen: " << error;
        renderer = Renderer::Create(*window, {}, &error);
        ASSERT_TRUE(renderer) << error;
        KeepDriverLoaded();
        // The leaderboard's names and flags are drawn when its controller is made; the player's flag is
        // the language of the machine's locale.
        platform::Random::Seed(7);
        setenv("LC_ALL", "en_US.UTF-8", 1);
        ScreensTest::SetUp();
        Screen::SetSize(c.width, c.height);
        rootObject->SetLayer(5);
        GameObject* uiCam = GameObject::Create("UI Camera", rootObject->transform());
        uiCam->SetLayer(5);
        uiCam->AddComponent<UICamera>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->transform()->SetPosition(Vector3(0.0f, 10.0f, -10.0f));
        cam->transform()->SetLocalEulerAngles(Vector3(45.0f, 0.0f, 0.0f));
        cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.49f, 0.73f, 0.34f));
        Wait(0.1f);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        renderer.reset();
        window.reset();
    }

    Image Picture() {
        UISystem::Current().Draw();
        renderer->RenderFrame();
        Image image;
        EXPECT_TRUE(renderer->CaptureFrame(image));
        return image;
    }

    // Opens the screen of the case with its longest texts, waits until its entrance is over, and returns
    // the view's object.
    GameObject* Open(const std::string& aScreen, bool aLongest) {
        const int level = aLongest ? 9999 : 12;
        SaveBox box;
        box.displayLevelIndex = level;
        box.levelIndex = 0;
        box.enableVibro = false;
        Store(box);
        if (aScreen == "lobby") {
            lobby->Show();
            Wait(1.0f);
            return lobby->View()->gameObject();
        }
        if (aScreen == "hud") {
            lobby->Show();
            Wait(0.6f);
            stick->Touch();
            hud->SetCashValue(aLongest ? 99999 : 1250);
            hud->ShowCashBar(true);
            hud->ShowProgressBar(true);
            hud->SetLevelProgressValue(0.4f);
            Wait(1.0f);
            return hud->View()->gameObject();
        }
        if (aScreen == "debriefing") {
            debriefing->Show();
            RollerEnlarger* roller = debriefing->View()->roller.Get();
            roller->Animate(false);
            roller->Reset();
            roller->SetValue("+250");
            debriefing->View()->SetRewardNow(aLongest ? 500 : 50);
            Wait(2.5f);
            return debriefing->View()->gameObject();
        }
        if (aScreen == "game_over") {
            gameOver->Show();
            Wait(1.0f);
            return gameOver->View()->gameObject();
        }
        if (aScreen == "settings") {
            settings->Show();
            // The build's own version would change the picture with every release.
            settings->View()->SetVersion("Ver 1.0.0 (build 100)");
            Wait(1.0f);
            return settings->View()->gameObject();
        }
        if (aScreen == "rate_us") {
            rateUs->Show();
            Wait(1.0f);
            rateUs->View()->SelectStar(2);
            Wait(2.0f);
            return rateUs->View()->gameObject();
        }
        if (aScreen == "leaderboard") {
            board->SetRange(16, 16)->Show();
            Wait(4.5f);
            return board->View()->gameObject();
        }
        if (aScreen == "transition") {
            transition->ShowImmediately();
            Wait(1.0f);
            return transition->View()->gameObject();
        }
        ADD_FAILURE() << "no such screen " << aScreen;
        return nullptr;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// A widget stretched over its view by anchors (a dim, the curtain) may reach the view's margin.
bool StretchedOverView(const Widget& aWidget) {
    return aWidget.leftAnchor.IsSet() && aWidget.rightAnchor.IsSet();
}

TEST_P(ScreenGolden, MatchesItsGolden) {
    const GoldenCase c = GetParam();
    GameObject* view = Open(c.screen, false);
    ASSERT_NE(view, nullptr);
    const Image frame = Picture();
    ExpectMatchesGoldenIn(frame, "ui", CaseName(c), CaseName(c), [] {
        ImageCompareOptions o;
        o.channelTolerance = 16;
        o.maxDifferingFraction = 0.005;
        return o;
    }());
    if (std::getenv("QUARROW_UI_PREVIEW")) WritePng(frame, "/tmp/quarrow_screen_" + CaseName(c) + ".png");
}

TEST_P(ScreenGolden, TheLongestTextsFitAndNothingLeavesTheScreen) {
    const GoldenCase c = GetParam();
    if (c.width < c.height) GTEST_SKIP() << "checked in the landscape window";
    GameObject* view = Open(c.screen, true);
    ASSERT_NE(view, nullptr);
    UISystem::Current().Collect();
    const Vector2 size = root->Size();
    const float pixelScale = root->pixelScale();
    std::vector<Widget*> widgets;
    view->GetComponentsInChildren(widgets);
    int checked = 0;
    for (Widget* w : widgets) {
        // Plain widgets only group and place (the bars reach past the edge by design); what draws counts.
        if (typeid(*w) == typeid(Widget)) continue;
        if (w->drawAlpha() < 0.01f || StretchedOverView(*w)) continue;
        if (w->width <= 0.0f || w->height <= 0.0f) continue;
        ++checked;
        for (const Vector3& corner : w->worldCorners()) {
            EXPECT_GE(corner.x, -size.x * 0.5f - 0.5f) << w->gameObject()->name() << " leaves the screen";
            EXPECT_LE(corner.x, size.x * 0.5f + 0.5f) << w->gameObject()->name() << " leaves the screen";
            EXPECT_GE(corner.y, -size.y * 0.5f - 0.5f) << w->gameObject()->name() << " leaves the screen";
            EXPECT_LE(corner.y, size.y * 0.5f + 0.5f) << w->gameObject()->name() << " leaves the screen";
        }
        if (auto* label = dynamic_cast<Label*>(w); label && !label->text.empty()) {
            const Vector2 printed = label->PrintedSize(pixelScale);
            EXPECT_LE(printed.x, label->width + 1.0f) << "`" << label->text << "` is cut";
            EXPECT_LE(printed.y, label->height + 1.0f) << "`" << label->text << "` is cut";
            // Every text of the screens is one line: a wrapped one has had lines cut or pushed out.
            EXPECT_EQ(label->lineCount(), 1 + std::count(label->text.begin(), label->text.end(), '\n'))
                << "`" << label->text << "` wraps";
            // Shrinking to fit is allowed, not to illegible.
            EXPECT_GE(label->finalFontSize(), 0.5f * static_cast<float>(label->fontSize))
                << "`" << label->text << "`";
        }
    }
    EXPECT_GT(checked, 0);
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    for (const char* screen :
         {"lobby", "hud", "debriefing", "game_over", "settings", "rate_us", "leaderboard", "transition"}) {
        cases.push_back({screen, 828, 1792});
        cases.push_back({screen, 1280, 720});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGolden, ::testing::ValuesIn(Cases()),
                         [](const auto& aInfo) { return CaseName(aInfo.param); });

}  // namespace
