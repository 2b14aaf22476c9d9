/*
 * Owns the ImGui context and connects the console window to the application's events and frames.
 * HandleEvent passes SDL events to ImGui while the console is open; the Present hook then builds
 * the window, runs the requested line, renders the game, draws the console on top in windowed mode
 * and swaps. The capture flags saved by each build tell the Input hook, in the following frame,
 * whether to keep input from the game. Create comes first and permits one console at a time;
 * Attach and Detach may then be repeated.
 */
#include "platform/console/debug_console.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>

#include "platform/console/console_log.h"
#include "platform/console/console_registry.h"
#include "platform/console/console_view.h"
#include "platform/console/imgui_gl_renderer.h"
#include "platform/console/imgui_sdl_input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/event_pump.h"
#include "platform/input/input_service.h"
#include "platform/input/sdl_keys.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace platform {
namespace {
// Does not own the console. Create sets it once everything has succeeded, and the destructor
// clears it.
DebugConsole* gCurrent = nullptr;
}  // namespace

struct DebugConsole::State {
    explicit State(int aLogLines) : log(aLogLines) {}

    Window* window = nullptr;
    ConsoleRegistry* registry = nullptr;
    DebugConsoleSettings settings;
    ConsoleLog log;
    ImGuiContext* context = nullptr;
    detail::ImGuiSdlInput input;
    detail::ImGuiGlRenderer gl;
    // Holds a reference to log, so it is declared after it and is destroyed before it.
    std::unique_ptr<detail::ConsoleView> view;

    bool open = false;
    bool justOpened = false;
    // The draw data of the last frame built is there to draw.
    bool built = false;
    // Copies of ImGui's capture flags from the last build, so they can be asked for between frames
    // without selecting the context.
    bool wantMouse = false;
    bool wantKeyboard = false;
    // A toggle key just went down: the character it types is not the command line's.
    bool swallowText = false;

    Application* application = nullptr;
    Application::HookId presentHook = 0;
    Application::HookId gateHook = 0;
    Subscription events;

    // ImGui calls act on whichever context is current, so entry points select this one first.
    void Select() const { ImGui::SetCurrentContext(context); }
    bool IsToggleKey(SDL_Scancode aScancode) const {
        const KeyCode key = KeyFromScancode(aScancode);
        // Without the None test, a scancode that has no KeyCode would match a toggle key that is
        // set to None.
        return key != KeyCode::None && (key == settings.toggleKey || key == settings.altToggleKey);
    }
    void BuildFrame(DebugConsole& aConsole);
};

DebugConsole* DebugConsole::Current() {
    return gCurrent;
}

DebugConsole::DebugConsole() = default;

std::unique_ptr<DebugConsole> DebugConsole::Create(Window& aWindow, const DebugConsoleSettings& aSettings,
                                                   std::string* aError) {
    return Create(aWindow, ConsoleRegistry::Current(), aSettings, aError);
}

std::unique_ptr<DebugConsole> DebugConsole::Create(Window& aWindow, ConsoleRegistry& aRegistry,
                                                   const DebugConsoleSettings& aSettings,
                                                   std::string* aError) {
    // Logs the reason in every case and copies it out only when the caller passed aError; the
    // result is a null pointer to return directly.
    auto fail = [&](const std::string& aMessage) {
        log::Error("[Console] " + aMessage);
        if (aError) *aError = aMessage;
        return std::unique_ptr<DebugConsole>();
    };
    // Also refuses when other code has made an ImGui context current, not only when a DebugConsole
    // exists.
    if (gCurrent || ImGui::GetCurrentContext()) {
        return fail(
            "a debug console exists already; destroy it before making another (ImGui has one context).");
    }
    IMGUI_CHECKVERSION();
    aWindow.MakeCurrent();
    std::unique_ptr<DebugConsole> console(new DebugConsole());
    console->_state = std::make_unique<State>(aSettings.logLines);
    State& s = *console->_state;
    s.window = &aWindow;
    s.registry = &aRegistry;
    s.settings = aSettings;
    // Zero or a negative scale becomes 1, as it multiplies the font and all style sizes.
    s.settings.uiScale = aSettings.uiScale > 0.0f ? aSettings.uiScale : 1.0f;

    s.context = ImGui::CreateContext();
    s.Select();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing written to the working folder: no imgui.ini, no imgui_log.txt.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.BackendRendererName = "quarrow_gl";
    io.FontGlobalScale = s.settings.uiScale;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4.0f;
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    style.ScaleAllSizes(s.settings.uiScale);
    s.input.Install(aWindow.id());

    std::string why;
    if (!s.gl.Init(&why)) {
        ImGui::DestroyContext(s.context);
        // Returning destroys the half-made console, whose destructor would destroy the context a
        // second time if this were not null.
        s.context = nullptr;
        return fail("cannot draw the debug console: " + why);
    }
    s.view = std::make_unique<detail::ConsoleView>(aRegistry, s.log);
    s.log.Listen();
    // Set last, so a failed Create leaves Current() as it was and another attempt is possible.
    gCurrent = console.get();
    return console;
}

DebugConsole::~DebugConsole() {
    if (!_state) return;
    // The hooks and the event subscription capture this, so they have to go before anything they
    // use is taken down.
    Detach();
    State& s = *_state;
    s.log.StopListening();
    s.view.reset();
    if (s.context) {
        ImGui::DestroyContext(s.context);
        s.context = nullptr;
    }
    if (gCurrent == this) gCurrent = nullptr;
}

// Starts from a detached state, so a second call moves the console instead of adding its hooks
// twice. The hook keeps a plain pointer to the renderer, which must therefore outlive the
// attachment.
void DebugConsole::Attach(Application& aApplication, Renderer& aRenderer, int aOrder) {
    Detach();
    State& s = *_state;
    // The console draws between the frame and the swap, so it presents the frames itself.
    aRenderer.Detach();
    s.application = &aApplication;
    Renderer* renderer = &aRenderer;
    s.presentHook = aApplication.AddHook(
        FramePhase::Present, [this, renderer] { PresentFrame(*renderer); }, aOrder);
    s.gateHook = aApplication.AddHook(
        FramePhase::Input,
        [this] {
            // Both conditions are read in each frame, so opening or closing the console takes
            // effect without adding the hook again. The answer rests on the previous build,
            // because this frame's window is built only in the Present phase.
            if (!_state->settings.blockGameInput || !WantsInput()) return;
            if (InputService* input = InputService::Current()) input->state().Clear();
        },
        s.settings.inputGateOrder);
    s.events =
        EventPump::Current().EventSdl.Subscribe([this](const SDL_Event& aEvent) { HandleEvent(aEvent); });
}

// Can be called at any time, also twice: an empty subscription and a null application skip their
// steps, and both are reset here.
void DebugConsole::Detach() {
    State& s = *_state;
    if (s.events) EventPump::Current().EventSdl.Unsubscribe(s.events);
    s.events = {};
    // Only while that application is still the one running (it may have gone first).
    if (s.application && Application::Current() == s.application) {
        s.application->RemoveHook(s.presentHook);
        s.application->RemoveHook(s.gateHook);
    }
    s.application = nullptr;
    s.presentHook = s.gateHook = 0;
}

void DebugConsole::HandleEvent(const SDL_Event& aEvent) {
    State& s = *_state;
    // Track sees each event, even with the console closed, whereas Feed below gets events only
    // while it is open.
    s.input.Track(aEvent);
    if (aEvent.type == SDL_KEYDOWN || aEvent.type == SDL_KEYUP) {
        if (s.IsToggleKey(aEvent.key.keysym.scancode)) {
            // Holding the key sends repeated key-downs, which would otherwise flip the console
            // open and shut.
            if (aEvent.type == SDL_KEYDOWN && aEvent.key.repeat == 0) {
                Toggle();
                s.swallowText = true;
            }
            // Neither the press nor the release of a toggle key reaches ImGui.
            return;
        }
        if (aEvent.type == SDL_KEYDOWN) s.swallowText = false;
    } else if (aEvent.type == SDL_TEXTINPUT && s.swallowText) {
        // A key's text follows its key-down at once; a toggle key that types nothing (F1) lets the next
        // key clear this before its own text comes.
        s.swallowText = false;
        return;
    }
    if (!s.open) return;
    s.Select();
    s.input.Feed(aEvent);
}

void DebugConsole::State::BuildFrame(DebugConsole& aConsole) {
    // Lowered first, so a closed console leaves nothing marked as ready to draw.
    built = false;
    if (!open) return;
    Select();
    ImGuiIO& io = ImGui::GetIO();
    const Window& w = *window;
    if (w.mode() == WindowMode::Windowed) {
        // ImGui works in the window's points (as SDL reports the mouse); the drawable may have more pixels.
        int points[2] = {0, 0};
        SDL_GetWindowSize(w.sdlWindow(), &points[0], &points[1]);
        // At least 1, since the scale below divides by it. A window 800 points wide with 1600
        // drawable pixels gets a scale of 2.
        const float pw = static_cast<float>(std::max(1, points[0]));
        const float ph = static_cast<float>(std::max(1, points[1]));
        io.DisplaySize = ImVec2(pw, ph);
        io.DisplayFramebufferScale =
            ImVec2(static_cast<float>(w.drawableWidth()) / pw, static_cast<float>(w.drawableHeight()) / ph);
    } else {
        // Outside windowed mode the layout uses the frame's own pixels, one to one.
        io.DisplaySize = ImVec2(static_cast<float>(w.frameWidth()), static_cast<float>(w.frameHeight()));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    }
    const float dt = Time::unscaledDeltaTime();
    // ImGui needs a positive time step, so a frame with no measured time counts as a sixtieth of a
    // second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;

    input.BeginFrame();
    ImGui::NewFrame();
    input.EndFrame();
    bool keepOpen = true;
    view->Build(keepOpen, justOpened);
    justOpened = false;
    // Finishes the draw data before RunPending, so a command that removes itself or others cannot
    // disturb the picture of this frame.
    ImGui::Render();
    wantMouse = io.WantCaptureMouse;
    wantKeyboard = io.WantCaptureKeyboard;
    built = true;
    view->RunPending();
    // Done last because SetOpen lowers built: closing the window takes it off the screen in this
    // same frame. If the command has already closed the console, the call does nothing.
    if (!keepOpen) aConsole.SetOpen(false);
}

void DebugConsole::PresentFrame(Renderer& aRenderer) {
    DrawFrame(aRenderer);
    aRenderer.window().SwapBuffers();
}

void DebugConsole::DrawFrame(Renderer& aRenderer) {
    State& s = *_state;
    // Comes before Render, so what a console line changes can already show in the frame rendered
    // next.
    s.BuildFrame(*this);
    aRenderer.Render();
    Window& w = aRenderer.window();
    // In other modes nothing is drawn to the window here; the console's draw data stays available
    // to CaptureFrame.
    if (w.mode() == WindowMode::Windowed) {
        aRenderer.DrawToWindow();
        if (s.built) {
            s.Select();
            if (const ImDrawData* data = ImGui::GetDrawData()) {
                detail::ImGuiTarget target;
                target.width = w.drawableWidth();
                target.height = w.drawableHeight();
                target.scale = data->FramebufferScale.x;
                s.gl.Draw(*data, target);
            }
        }
    }
    // The flag lasts no longer than the frame, so a toggle key that typed nothing cannot swallow
    // text that comes later.
    s.swallowText = false;
}

bool DebugConsole::IsOpen() const {
    return _state->open;
}

void DebugConsole::SetOpen(bool aOpen) {
    State& s = *_state;
    // Asking for the present state changes nothing, so an open console does not take the focus
    // again.
    if (s.open == aOpen) return;
    s.open = aOpen;
    s.justOpened = aOpen;
    // The old frame no longer counts: until the next build there is nothing to draw or find, and
    // no input is claimed.
    s.built = false;
    s.wantMouse = s.wantKeyboard = false;
    s.Select();
    s.input.Reset();
}

bool DebugConsole::WantsMouse() const {
    return _state->open && _state->wantMouse;
}

bool DebugConsole::WantsKeyboard() const {
    return _state->open && _state->wantKeyboard;
}

ConsoleRegistry& DebugConsole::registry() const {
    return *_state->registry;
}

ConsoleLog& DebugConsole::log() const {
    return _state->log;
}

// Takes the renderer's frame and paints the console over it in aOut. When the console is closed or
// has no finished draw data, the plain frame is still a success.
bool DebugConsole::CaptureFrame(const Renderer& aRenderer, Image& aOut) const {
    if (!aRenderer.CaptureFrame(aOut)) return false;
    State& s = *_state;
    if (!s.open || !s.built) return true;
    s.Select();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) return true;
    const Window& w = aRenderer.window();
    float originX = 0.0f, originY = 0.0f;
    if (w.mode() == WindowMode::Windowed) {
        // The frame is the letterboxed part of the drawable; rows of the viewport count from the bottom.
        const PixelRect& v = w.viewport();
        // Shifts window coordinates to the frame's top left corner. With a drawable 800 high and a
        // viewport of x = 100, y = 60, height = 700, there are 800 - 760 = 40 rows above the
        // frame, so the origin is (-100, -40).
        originX = -static_cast<float>(v.x);
        originY = -static_cast<float>(w.drawableHeight() - (v.y + v.height));
    }
    return s.gl.DrawOver(*data, aOut, data->FramebufferScale.x, originX, originY);
}

bool DebugConsole::SaveScreenshot(const Renderer& aRenderer, std::string_view aPath,
                                  std::string* aError) const {
    Image image;
    if (!CaptureFrame(aRenderer, image)) {
        if (aError) *aError = "No frame has been drawn yet.";
        return false;
    }
    return WritePng(image, aPath, aError);
}

bool DebugConsole::FindWidget(std::string_view aName, float& aX, float& aY) const {
    // The view keeps its spots after the console closes, so both flags are checked before they are
    // trusted.
    return _state->open && _state->built && _state->view->FindWidget(aName, aX, aY);
}

// The result points into the view's own buffer and changes as the user types; copy it to keep it.
std::string_view DebugConsole::commandLine() const {
    return _state->view->commandLine();
}

}  // namespace platform
