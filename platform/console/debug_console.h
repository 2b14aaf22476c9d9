#pragma once
// DebugConsole: the in-game debug console, a Dear ImGui window over the game's frame.
//
// Hidden at start; the backquote key (`, left of 1) or F1 shows and hides it. While shown it lists the
// registry's commands with their fields (checkboxes, number and text boxes, JSON text for the rest) and
// buttons (Execute and the actions), the last lines of the platform log in their level's colour, and a
// command line that takes the same text as ConsoleRegistry::Run.
//
//   auto console = DebugConsole::Create(*window);   // after the window, before the first frame
//   console->Attach(app, *renderer);                // instead of renderer->Attach(app)
//
// Attached, it takes every raw SDL event from EventPump::Current().EventSdl and presents the frames
// itself: the renderer's frame, then (windowed) the console on the window's framebuffer, then the swap.
// It takes mouse and keyboard input only while it is shown and the mouse is over it or it has the
// keyboard focus: WantsInput() tells the input layer so, and by default the console clears the game's
// input state in those frames so that the game does not act on the same keys and clicks.
//
// Off-screen nothing is shown, so the console is drawn only into screenshots (CaptureFrame). Headless,
// create no console at all: no ImGui context exists, and ConsoleRegistry::Run still runs every command.
// A closed console costs no ImGui work and no allocation per frame.
//
// One console at a time (ImGui keeps one current context); destroy it before its window.

#include <memory>
#include <string>
#include <string_view>

#include "platform/input/key_code.h"
#include "platform/runtime/application.h"

union SDL_Event;

namespace platform {

class ConsoleLog;
class ConsoleRegistry;
class Renderer;
class Window;
struct Image;

struct DebugConsoleSettings {
    KeyCode toggleKey = KeyCode::BackQuote;
    KeyCode altToggleKey = KeyCode::F1;
    // Lines the log pane keeps.
    int logLines = 500;
    // Clears the game's input state in frames where the console has the mouse or the keyboard.
    bool blockGameInput = true;
    // Where that happens among the Input-phase hooks: right after the input service (order -1000).
    int inputGateOrder = -999;
    // Scales ImGui's built-in font and the spacing.
    float uiScale = 1.0f;
};

class DebugConsole {
public:
    // The console alive now, or null.
    static DebugConsole* Current();

    // Makes the ImGui context and the console's GL objects under aWindow's context. Null, with the
    // reason, when a console exists already or the GL objects cannot be made.
    static std::unique_ptr<DebugConsole> Create(Window& aWindow, ConsoleRegistry& aRegistry,
                                                const DebugConsoleSettings& aSettings = {},
                                                std::string* aError = nullptr);
    static std::unique_ptr<DebugConsole> Create(Window& aWindow, const DebugConsoleSettings& aSettings = {},
                                                std::string* aError = nullptr);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // Presents aRenderer's frames as a Present hook (detaching the renderer's own hook), listens to the
    // event pump, and gates the game's input. aApplication should outlive the attachment.
    void Attach(Application& aApplication, Renderer& aRenderer, int aOrder = 0);
    void Detach();

    // One raw SDL event (Attach feeds these from the event pump).
    void HandleEvent(const SDL_Event& aEvent);
    // One frame: builds the console's window when it is shown and runs what it asked for, then draws
    // aRenderer's frame and, windowed, the console over it on the window's framebuffer, which it leaves
    // bound for anything else to draw on top before the swap.
    void DrawFrame(Renderer& aRenderer);
    // DrawFrame, then the swap (windowed). The Present hook calls it.
    void PresentFrame(Renderer& aRenderer);

    bool IsOpen() const;
    void SetOpen(bool aOpen);
    void Toggle() { SetOpen(!IsOpen()); }

    // Whether the console takes the input of this frame: shown, and the mouse over it (or dragging
    // something of it) or the keyboard on it. The input layer leaves such input to the console.
    bool WantsInput() const { return WantsMouse() || WantsKeyboard(); }
    bool WantsMouse() const;
    bool WantsKeyboard() const;

    ConsoleRegistry& registry() const;
    ConsoleLog& log() const;

    // aRenderer's last frame with the console drawn over it as last built (just the frame while it is
    // hidden). Windowed, the parts over the letterbox bars are left out.
    bool CaptureFrame(const Renderer& aRenderer, Image& aOut) const;
    bool SaveScreenshot(const Renderer& aRenderer, std::string_view aPath,
                        std::string* aError = nullptr) const;

    // Where a widget was in the last frame built, as a point in window coordinates (pixels off-screen,
    // points windowed; origin top left): "save" is the Execute button, "save.WriteData" an action's
    // button, "save.someValue" a field's widget. False when it was not shown. For scripted runs and tests
    // that click through the console.
    bool FindWidget(std::string_view aName, float& aX, float& aY) const;
    // What is typed on the command line now.
    std::string_view commandLine() const;

private:
    struct State;
    DebugConsole();
    std::unique_ptr<State> _state;
};

}  // namespace platform
