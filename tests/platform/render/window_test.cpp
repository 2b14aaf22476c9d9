// Opening windows: the letterbox, the off-screen surface, a real window under a virtual display, and a
// clear refusal when there is no display at all.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/platform/render/xvfb_rerun.h"

using namespace platform;
using namespace quarrow::test;

namespace {

TEST(Letterbox, FitsTheDesignAspectCentred) {
    struct Case {
        int w, h;
        PixelRect expected;
    };
    const Case cases[] = {
        {828, 1792, {0, 0, 828, 1792}},     // exact
        {414, 896, {0, 0, 414, 896}},       // half
        {1000, 1000, {269, 0, 462, 1000}},  // square: bars left and right
        {400, 1200, {0, 167, 400, 866}},    // taller: bars top and bottom
        {1920, 1080, {710, 0, 499, 1080}},  // landscape desktop
        {0, 0, {0, 0, 1, 1}},               // never empty
    };
    for (const Case& c : cases) {
        const PixelRect r = Letterbox(c.w, c.h, Screen::kDesignWidth, Screen::kDesignHeight);
        EXPECT_EQ(r, c.expected) << c.w << " x " << c.h << " gave " << r.x << ", " << r.y << ", " << r.width
                                 << " x " << r.height;
    }
}

// Sets environment variables for one scope and puts the old values back.
class EnvironmentScope {
public:
    void Set(const char* aName, const char* aValue) {
        Remember(aName);
        if (aValue) {
            setenv(aName, aValue, 1);
        } else {
            unsetenv(aName);
        }
    }
    ~EnvironmentScope() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    void Remember(const char* aName) {
        const char* v = std::getenv(aName);
        _saved.emplace_back(aName, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(WindowModes, WithoutADisplayOpeningAWindowFailsWithAClearMessage) {
    // SDL either falls back to its display-less drivers or fails to reach X; both must end in a message
    // that names the modes that do work, and leave no video system running.
    for (const char* driver : {static_cast<const char*>(nullptr), "x11"}) {
        EnvironmentScope env;
        env.Set("DISPLAY", nullptr);
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("SDL_VIDEODRIVER", driver);
        WindowSettings ws;
        ws.mode = WindowMode::Windowed;
        std::string error;
        std::unique_ptr<Window> w = Window::Open(ws, &error);
        EXPECT_EQ(w, nullptr) << (driver ? driver : "default driver");
        EXPECT_NE(error.find("off-screen"), std::string::npos) << error;
        EXPECT_NE(error.find("headless"), std::string::npos) << error;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video is shut down again after the failure";
    }
}

TEST(WindowModes, OffscreenSurfaceHasTheAskedFrameSize) {
    WindowSettings ws;
    ws.mode = WindowMode::Offscreen;
    ws.width = 120;
    ws.height = 260;
    std::string error;
    std::unique_ptr<Window> w = Window::Open(ws, &error);
    if (!w) GTEST_SKIP() << "No GL context could be created off-screen: " << error;
    KeepDriverLoaded();
    EXPECT_EQ(w->mode(), WindowMode::Offscreen);
    EXPECT_EQ(w->frameWidth(), 120);
    EXPECT_EQ(w->frameHeight(), 260);
    EXPECT_EQ(Screen::width(), 120);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    const uint32_t version = w->sizeVersion();
    w->SetFrameSize(120, 260);
    EXPECT_EQ(w->sizeVersion(), version) << "the same size is no change";
    w->SetFrameSize(60, 130);
    EXPECT_NE(w->sizeVersion(), version);
    w.reset();
    EXPECT_EQ(Screen::width(), Screen::kDesignWidth) << "closing restores the design size";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// Pumps SDL's events for a while, handing each to the window as the input module will.
void PumpEvents(Window& aWindow, int aMilliseconds) {
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(aMilliseconds);
    SDL_Event e;
    while (SDL_GetTicks() < end) {
        while (SDL_PollEvent(&e))
            aWindow.HandleEvent(e);
        SDL_Delay(5);
    }
}

// Reads one pixel of what the window is about to show (its back buffer, between DrawToWindow and the swap;
// software GLX keeps no readable front buffer).
Rgba ShownPixel(int aX, int aY) {
    uint8_t p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(aX, aY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

void DrawAndShow(Renderer& aRenderer) {
    aRenderer.Render();
    aRenderer.DrawToWindow();
}

TEST(WindowedMode, OpensDrawsLetterboxedAndFollowsResizesUnderAVirtualDisplay) {
    // No display here (CI): this very test runs again under Xvfb.
    if (RanUnderXvfbInstead("WindowedMode.*", "windowed_under_xvfb.log", "the windowed test")) return;

    CleanScene();
    WindowSettings ws;
    ws.mode = WindowMode::Windowed;
    ws.title = "Quarrow windowed test";
    ws.width = 400;
    ws.height = 400;
    ws.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(ws, &error);
    ASSERT_TRUE(window) << error;
    KeepDriverLoaded();
    EXPECT_EQ(window->mode(), WindowMode::Windowed);
    EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
    PumpEvents(*window, 200);
    ASSERT_EQ(window->drawableWidth(), 400);
    const PixelRect box = window->viewport();
    EXPECT_EQ(box, Letterbox(400, 400, Screen::kDesignWidth, Screen::kDesignHeight));
    EXPECT_EQ(Screen::width(), box.width);

    std::unique_ptr<Renderer> renderer = Renderer::Create(*window, {}, &error);
    ASSERT_TRUE(renderer) << error;
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(Camera::kMainCameraTag);
    go->AddComponent<Camera>()->SetBackgroundColor(Color(1, 0, 0));
    DrawAndShow(*renderer);
    const Rgba middle = ShownPixel(200, 200);
    const Rgba bar = ShownPixel(20, 200);
    window->SwapBuffers();
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.g, 0);
    EXPECT_EQ(bar.r, 0) << "black bars beside the portrait frame";
    if (std::getenv("QUARROW_RENDER_PREVIEW"))
        renderer->SaveScreenshot((TestOutputDir() / "windowed.png").string());

    // A tall window: bars above and below, and the frame follows once the window has told us.
    SDL_SetWindowSize(window->sdlWindow(), 300, 900);
    PumpEvents(*window, 300);
    ASSERT_EQ(window->drawableHeight(), 900) << "the resize event reached HandleEvent";
    EXPECT_EQ(window->viewport(), Letterbox(300, 900, Screen::kDesignWidth, Screen::kDesignHeight));
    DrawAndShow(*renderer);
    EXPECT_EQ(renderer->frameWidth(), 300);
    EXPECT_EQ(ShownPixel(150, 450).r, 255);
    EXPECT_EQ(ShownPixel(150, 10).r, 0) << "a bar below the frame";
    window->SwapBuffers();
    renderer->RenderFrame();
    Image shot;
    ASSERT_TRUE(renderer->CaptureFrame(shot));
    EXPECT_EQ(shot.width, window->viewport().width);
    EXPECT_EQ(shot.height, window->viewport().height);
    CleanScene();
    renderer.reset();
    window.reset();
    // Let SDL release what its X11 backend holds; this process is the test's own.
    SDL_Quit();
}

}  // namespace
