#pragma once
// Window: the desktop window or the off-screen surface, with its OpenGL context.
//
// Three ways to run the game:
//   - windowed: a resizable portrait window sized to fit the desktop; the frame keeps the design aspect
//     (828 x 1792) and is letterboxed inside whatever shape the window takes;
//   - off-screen: no display at all (SDL's "offscreen" video driver over EGL); frames are drawn into a
//     framebuffer object of a chosen size, for tests and CI screenshots;
//   - headless: no Window and no Renderer are created, so no video system and no GPU are touched; the
//     scene, cameras and particles simulate just the same.
//
// The window does not read SDL's event queue: whoever pumps events (the input module) hands every event
// to Window::HandleEvent, which looks only at this window's resize and expose events and leaves the
// rest alone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

union SDL_Event;
struct SDL_Window;

namespace platform {

enum class WindowMode : int { Windowed = 0, Offscreen = 1 };
// The shading language is the OpenGL ES 3.0 subset either way, so one renderer serves desktops,
// phones and browsers.
enum class GraphicsApi : int { OpenGL33 = 0, OpenGLES30 = 1 };

struct WindowSettings {
    WindowMode mode = WindowMode::Windowed;
    GraphicsApi api = GraphicsApi::OpenGL33;
    std::string title = "Quarrow";
    // Windowed: the window's size in screen units, 0 to fit the design size to the desktop.
    // Off-screen: the frame's size in pixels, 0 for the design size.
    int width = 0;
    int height = 0;
    bool resizable = true;
    bool vsync = true;
};

// A rectangle in pixels, origin at the bottom left (as OpenGL counts).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of aAspectWidth:aAspectHeight that fits aOuterWidth x aOuterHeight, centred
// (bars left and right, or top and bottom). Never smaller than 1 x 1.
PixelRect Letterbox(int aOuterWidth, int aOuterHeight, int aAspectWidth, int aAspectHeight);

class Window {
public:
    // Opens the window (or the off-screen surface) and its GL context and makes the context current.
    // Null on failure, with the reason in aError: no display, no EGL, no GL 3.3 / ES 3.0.
    static std::unique_ptr<Window> Open(const WindowSettings& aSettings, std::string* aError = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowMode mode() const { return _settings.mode; }
    GraphicsApi api() const { return _settings.api; }
    // SDL's id of this window (events carry it).
    uint32_t id() const { return _id; }
    SDL_Window* sdlWindow() const { return _window; }

    // The drawable area of the window in pixels (high-DPI aware); off-screen, the frame size.
    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }
    // Where the frame shows inside the drawable area.
    const PixelRect& viewport() const { return _viewport; }
    // The size of the frame the renderer draws (what Screen reports).
    int frameWidth() const { return _viewport.width; }
    int frameHeight() const { return _viewport.height; }
    // Bumped whenever the frame size changes, so the renderer knows to resize its targets.
    uint32_t sizeVersion() const { return _sizeVersion; }

    // Off-screen only: a new frame size (tests render the same scene at several sizes).
    void SetFrameSize(int aWidth, int aHeight);

    // Looks at one SDL event: this window's size changes and exposes. True when the event was this
    // window's and has been taken into account; the caller keeps handling the event as it likes.
    bool HandleEvent(const SDL_Event& aEvent);
    // True once after the window was exposed or resized (the frame needs drawing again).
    bool TakeRedrawRequest();

    void SetTitle(std::string_view aTitle);
    // Shows the frame drawn into the default framebuffer (windowed); nothing off-screen.
    void SwapBuffers();
    void MakeCurrent();

private:
    Window() = default;
    void UpdateSizes();

    WindowSettings _settings;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    uint32_t _id = 0;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    PixelRect _viewport;
    uint32_t _sizeVersion = 0;
    bool _redraw = true;
    bool _videoStarted = false;
};

}  // namespace platform
