// The console in a real window under a virtual display: drawn over the letterboxed frame and its bars
// on the window's framebuffer, before the swap.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console/console_registry.h"
#include "platform/console/debug_console.h"
#include "platform/core/game_object.h"
#include "platform/input/event_pump.h"
#include "platform/input/input_service.h"
#include "platform/runtime/application.h"
#include "platform/system/app_events.h"
#include "tests/platform/console/test_commands.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/platform/render/xvfb_rerun.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// What the window is about to show (its back buffer, between drawing and the swap), GL rows from the
// bottom.
Rgba ShownPixel(int aX, int aYFromBottom) {
    uint8_t p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(aX, aYFromBottom, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

bool IsRed(const Rgba& aP) {
    return aP.r > 240 && aP.g < 10 && aP.b < 10;
}
bool IsBlack(const Rgba& aP) {
    return aP.r < 5 && aP.g < 5 && aP.b < 5;
}

TEST(ConsoleWindowed, DrawsOverTheFrameAndTheBarsBeforeTheSwap) {
    // No display here (CI): this very test runs again under Xvfb.
    if (RanUnderXvfbInstead("ConsoleWindowed.*", "console_windowed_under_xvfb.log",
                            "the windowed console test"))
        return;

    CleanScene();
    AppEvents::Reset();
    EventPump::Current().Reset();
    ApplicationSettings as;
    as.fixedFrameTime = 1.0f / 60.0f;
    as.headless = false;
    Application app(as);
    InputService input(app, InputSettings{.screenWidth = 400, .screenHeight = 700});
    WindowSettings ws;
    ws.mode = WindowMode::Windowed;
    ws.title = "Quarrow console test";
    ws.width = 400;
    ws.height = 700;
    ws.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(ws, &error);
    ASSERT_TRUE(window) << error;
    KeepDriverLoaded();
    ASSERT_EQ(window->drawableWidth(), 400);
    ASSERT_EQ(window->drawableHeight(), 700);
    // A portrait frame 323 wide in the middle, black bars left and right.
    const PixelRect box = window->viewport();
    ASSERT_GT(box.x, 30);

    std::unique_ptr<Renderer> renderer = Renderer::Create(*window, {}, &error);
    ASSERT_TRUE(renderer) << error;
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(1, 0, 0));
    ConsoleRegistry registry;
    registry.Add<ProbeCommand>();
    {
        std::unique_ptr<DebugConsole> console = DebugConsole::Create(*window, registry, {}, &error);
        ASSERT_TRUE(console) << error;
        console->Attach(app, *renderer);
        for (int i = 0; i < 3; ++i)
            app.Frame();
        EXPECT_EQ(renderer->frameCount(), 3);
        console->DrawFrame(*renderer);
        const Rgba hiddenBar = ShownPixel(20, 600);
        const Rgba hiddenFrame = ShownPixel(200, 600);
        window->SwapBuffers();
        EXPECT_TRUE(IsBlack(hiddenBar)) << "a hidden console draws nothing";
        EXPECT_TRUE(IsRed(hiddenFrame));

        console->SetOpen(true);
        for (int i = 0; i < 3; ++i)
            app.Frame();
        console->DrawFrame(*renderer);
        // The console's window from (8, 8) at the top left, 70 % of the window's height.
        const Rgba overBar = ShownPixel(20, 600);
        const Rgba overFrame = ShownPixel(200, 600);
        const Rgba barBelow = ShownPixel(20, 40);
        const Rgba frameBelow = ShownPixel(200, 40);
        const Rgba outside = ShownPixel(3, 697);
        window->SwapBuffers();
        EXPECT_FALSE(IsBlack(overBar)) << "the console covers the bar";
        EXPECT_FALSE(IsRed(overFrame)) << "and the frame";
        EXPECT_TRUE(IsBlack(barBelow));
        EXPECT_TRUE(IsRed(frameBelow));
        EXPECT_TRUE(IsBlack(outside)) << "the top left corner above and left of the console's window";

        // The screenshot is the frame with the console's part over it, shifted by the bar.
        Image shot;
        ASSERT_TRUE(console->CaptureFrame(*renderer, shot));
        ASSERT_EQ(shot.width, box.width);
        const Rgba shotConsole = PixelAt(shot, 200 - box.x, 100);
        const Rgba shotBelow = PixelAt(shot, 200 - box.x, 660);
        EXPECT_FALSE(IsRed(shotConsole));
        EXPECT_TRUE(IsRed(shotBelow));
        const Rgba shownAtSameSpot = overFrame;
        EXPECT_NEAR(shotConsole.r, shownAtSameSpot.r, 3) << "the screenshot matches what the window shows";
        EXPECT_NEAR(shotConsole.g, shownAtSameSpot.g, 3);
        if (std::getenv("QUARROW_RENDER_PREVIEW"))
            console->SaveScreenshot(*renderer, (TestOutputDir() / "console_windowed.png").string());
    }
    CleanScene();
    renderer.reset();
    window.reset();
    AppEvents::Reset();
    EventPump::Current().Reset();
}

}  // namespace
