/*
 * Opens an SDL window or hidden off-screen surface with a GL context, and keeps the frame size in
 * step with it. Open works in stages, and a failure at any of them returns null while the
 * half-built Window's destructor undoes the stages already reached. Afterwards sizes come from
 * UpdateSizes when windowed and from SetFrameSize when off-screen; both store the viewport, raise
 * the size version if it changed and report the frame size to Screen. Resize and expose events
 * also leave a redraw request, which TakeRedrawRequest hands out once.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/screen.h"

namespace platform {
namespace {

constexpr const char* kOtherModes =
    " To run without a display, use the off-screen mode (WindowMode::Offscreen, SDL's \"offscreen\" video "
    "driver over EGL), or the headless mode (create no Window and no Renderer: pure simulation).";

bool Fail(std::string* aError, std::string aMessage) {
    // Logged before the move below, which may leave aMessage empty. The caller's string is
    // optional, so the log gets the reason either way.
    log::Error(aMessage);
    if (aError) *aError = std::move(aMessage);
    return false;
}

// The drivers SDL falls back to when there is no display; a window on them shows nothing.
bool IsDisplaylessDriver(const char* aDriver) {
    // No driver name counts as no display.
    if (!aDriver) return true;
    const std::string d = aDriver;
    return d == "offscreen" || d == "dummy" || d == "evdev";
}

// A window of the design aspect that takes at most 90 % of the usable desktop, never above design size.
void FitToDesktop(int& aWidth, int& aHeight) {
    SDL_Rect usable{0, 0, Screen::kDesignWidth, Screen::kDesignHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        // Without usable bounds, half the design size stands in for the desktop: 414 x 896, which
        // gives a window of 373 x 806.
        usable = {0, 0, Screen::kDesignWidth / 2, Screen::kDesignHeight / 2};
    }
    // One scale for both sides keeps the aspect; the tighter side decides. On a usable area of
    // 1920 x 1040 the height gives 0.9 * 1040 / 1792 = 0.522 and the width 2.09, so the window
    // becomes 432 x 936.
    const double scale =
        std::min({1.0, 0.9 * usable.h / Screen::kDesignHeight, 0.9 * usable.w / Screen::kDesignWidth});
    aWidth = std::max(1, static_cast<int>(std::lround(Screen::kDesignWidth * scale)));
    aHeight = std::max(1, static_cast<int>(std::lround(Screen::kDesignHeight * scale)));
}

}  // namespace

PixelRect Letterbox(int aOuterWidth, int aOuterHeight, int aAspectWidth, int aAspectHeight) {
    const int outerW = std::max(1, aOuterWidth);
    const int outerH = std::max(1, aOuterHeight);
    // With no valid aspect there is nothing to preserve, so the frame fills the whole area.
    if (aAspectWidth <= 0 || aAspectHeight <= 0) return {0, 0, outerW, outerH};
    PixelRect r;
    // Compare outerW / outerH with aspectW / aspectH without rounding.
    if (int64_t(outerW) * aAspectHeight > int64_t(outerH) * aAspectWidth) {
        // The area is wider than the aspect: full height, bars left and right. For 1000 x 1000 at
        // 828:1792 the width is 462 and x becomes 269.
        r.height = outerH;
        r.width = static_cast<int>(std::lround(double(outerH) * aAspectWidth / aAspectHeight));
    } else {
        r.width = outerW;
        r.height = static_cast<int>(std::lround(double(outerW) * aAspectHeight / aAspectWidth));
    }
    // Rounding can reach 0 in tiny areas: 1 x 1 at 828:1792 gives a width of 0.46, rounded to 0
    // and raised to 1 here.
    r.width = std::clamp(r.width, 1, outerW);
    r.height = std::clamp(r.height, 1, outerH);
    // Integer division: when the spare space is odd, the extra pixel goes to the right or top bar.
    r.x = (outerW - r.width) / 2;
    r.y = (outerH - r.height) / 2;
    return r;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& aSettings, std::string* aError) {
    std::unique_ptr<Window> w(new Window());
    w->_settings = aSettings;
    const bool offscreen = aSettings.mode == WindowMode::Offscreen;
    const bool es = aSettings.api == GraphicsApi::OpenGLES30;
    const char* apiName = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";

    // The video driver is shared by the whole process, so a second window can only join if its
    // mode matches the driver already running. This is tested before the hint and the init, which
    // would not switch a running driver.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        if (offscreen != (current && std::string(current) == "offscreen")) {
            Fail(aError, std::string("Cannot open a ") + (offscreen ? "off-screen surface" : "window") +
                             ": SDL's video is already running on the \"" + (current ? current : "?") +
                             "\" driver in this process; close the other window first.");
            return nullptr;
        }
    }
    // Must precede the init, which is when SDL picks its driver. Override priority makes it win
    // over an SDL_VIDEODRIVER environment variable.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(aError, std::string("Cannot open a ") + (offscreen ? "off-screen surface" : "window") +
                         ": SDL could not start its video system (" + SDL_GetError() + ")." +
                         (offscreen ? " The off-screen mode needs EGL (packages libegl1, libegl-mesa0, "
                                      "libgl1-mesa-dri)."
                                    : kOtherModes));
        return nullptr;
    }
    // SDL counts video inits, so the destructor must quit once for each successful one. Setting
    // this right away covers the failure returns below as well.
    w->_videoStarted = true;
    // SDL can start successfully on a driver that shows nothing, so success of the init alone does
    // not prove there is a display.
    if (!offscreen && IsDisplaylessDriver(SDL_GetCurrentVideoDriver())) {
        Fail(aError, std::string("Cannot open a window: no display is available (SDL chose the \"") +
                         SDL_GetCurrentVideoDriver() +
                         "\" video driver; is DISPLAY or WAYLAND_DISPLAY set?)." + kOtherModes);
        return nullptr;
    }

    // GL attributes are global to SDL and are read when the window and context are created, so
    // they are reset and set before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Everything is drawn into the renderer's own framebuffers; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    int width = aSettings.width;
    int height = aSettings.height;
    if (offscreen) {
        if (width <= 0 || height <= 0) {
            width = Screen::kDesignWidth;
            height = Screen::kDesignHeight;
        }
    } else if (width <= 0 || height <= 0) {
        // One missing dimension is enough to replace both, so a width given without a height is
        // ignored.
        FitToDesktop(width, height);
    }
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        // The drawable area may then hold more pixels than the window's size in screen units,
        // which is why UpdateSizes asks for the drawable size.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (aSettings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    }
    w->_window = SDL_CreateWindow(aSettings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!w->_window) {
        Fail(aError, std::string("Cannot open a ") + (offscreen ? "off-screen surface" : "window") + " for " +
                         apiName + ": " + SDL_GetError() + "." + (offscreen ? "" : kOtherModes));
        return nullptr;
    }
    w->_id = SDL_GetWindowID(w->_window);
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        Fail(aError, std::string("Cannot create an ") + apiName + " context: " + SDL_GetError() +
                         ". Software rendering needs Mesa (packages libgl1-mesa-dri, libegl-mesa0).");
        return nullptr;
    }
    // The epoxy queries below read the current context.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    const int version = epoxy_gl_version();
    // Drivers may hand out another kind or version than requested. The version is major * 10 +
    // minor, so 3.3 reads as 33; the first test catches desktop GL when ES was asked for, and the
    // reverse.
    if (epoxy_is_desktop_gl() == es || version < (es ? 30 : 33)) {
        Fail(aError, std::string("Cannot render: the GL context offers version ") +
                         std::to_string(version / 10) + "." + std::to_string(version % 10) +
                         (epoxy_is_desktop_gl() ? "" : " ES") + " but " + apiName + " is needed.");
        return nullptr;
    }
    detail::BeginGpuContext(es);
    SDL_GL_SetSwapInterval(!offscreen && aSettings.vsync ? 1 : 0);

    if (offscreen) {
        w->SetFrameSize(width, height);
    } else {
        w->UpdateSizes();
    }
    log::Info(std::string("Window: ") + (offscreen ? "off-screen " : "") + std::to_string(w->frameWidth()) +
              " x " + std::to_string(w->frameHeight()) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
    return w;
}

Window::~Window() {
    if (_context) {
        // GPU bookkeeping ends while the context still exists. The context then goes before its
        // window, and the window before the video system.
        detail::EndGpuContext();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::Reset();
}

void Window::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    // Falls back to the window's size if SDL reports no drawable area.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    _drawableWidth = std::max(1, w);
    _drawableHeight = std::max(1, h);
    const PixelRect viewport =
        Letterbox(_drawableWidth, _drawableHeight, Screen::kDesignWidth, Screen::kDesignHeight);
    // The comparison includes the position: going from 1000 x 1000 to 1200 x 1000 keeps the 462 x
    // 1000 frame but moves x from 269 to 369, and still raises the version.
    if (!(viewport == _viewport)) {
        _viewport = viewport;
        ++_sizeVersion;
    }
    Screen::SetSize(_viewport.width, _viewport.height);
    // Requested even when the viewport is unchanged.
    _redraw = true;
}

void Window::SetFrameSize(int aWidth, int aHeight) {
    if (_settings.mode != WindowMode::Offscreen) {
        log::Warning(
            "Window::SetFrameSize is for the off-screen mode; a desktop window takes its size from the "
            "user.");
        return;
    }
    _drawableWidth = std::max(1, aWidth);
    _drawableHeight = std::max(1, aHeight);
    // Off-screen there are no bars: the frame is the whole surface, whatever its aspect.
    const PixelRect viewport{0, 0, _drawableWidth, _drawableHeight};
    if (!(viewport == _viewport)) {
        _viewport = viewport;
        ++_sizeVersion;
    }
    Screen::SetSize(_viewport.width, _viewport.height);
}

bool Window::HandleEvent(const SDL_Event& aEvent) {
    if (aEvent.type != SDL_WINDOWEVENT || aEvent.window.windowID != _id) return false;
    switch (aEvent.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // An off-screen size event is still reported as taken, but the size stays as
            // SetFrameSize left it.
            if (_settings.mode == WindowMode::Windowed) UpdateSizes();
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            _redraw = true;
            return true;
        default:
            return false;
    }
}

bool Window::TakeRedrawRequest() {
    const bool r = _redraw;
    _redraw = false;
    return r;
}

void Window::SetTitle(std::string_view aTitle) {
    _settings.title = aTitle;
    // SDL needs a null-terminated string, which a string_view does not promise, so the stored copy
    // is passed.
    SDL_SetWindowTitle(_window, _settings.title.c_str());
}

void Window::SwapBuffers() {
    if (_settings.mode == WindowMode::Windowed) SDL_GL_SwapWindow(_window);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

}  // namespace platform
