// The console window in off-screen rendering, driven by synthetic SDL events through the event pump as a
// player's keys and clicks would drive it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/console/console_log.h"
#include "platform/console/console_registry.h"
#include "platform/console/debug_console.h"
#include "platform/core/game_object.h"
#include "platform/input/event_pump.h"
#include "platform/input/input_service.h"
#include "platform/runtime/application.h"
#include "platform/system/app_events.h"
#include "tests/platform/console/test_commands.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using namespace quarrow::test;

namespace {

// Drives a real console, renderer and input service through frames of an Application and checks
// what the commands, the game's input and the drawn pixels show. The helpers only queue SDL
// events; nothing reacts until Frames runs the application, so a check has to come after enough
// frames. Widgets are located by the name of their command, action or field, and only while the
// console is open. The fixture builds the application and input first, then window, renderer and
// console, and takes them down in the reverse order.
constexpr int kWidth = 540;
constexpr int kHeight = 1000;
// In eight bits this is about (26, 102, 51), the values IsBackground compares with. Change both
// together.
const Color kBackground(0.1f, 0.4f, 0.2f);

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        CleanScene();
        AppEvents::Reset();
        EventPump::Current().Reset();
        ApplicationSettings as;
        // A fixed step keeps the frames independent of how fast the machine runs them.
        as.fixedFrameTime = 1.0f / 60.0f;
        as.headless = false;
        app = std::make_unique<Application>(as);
        // The pump's events before the video (as the game starts them).
        input = std::make_unique<InputService>(*app,
                                               InputSettings{.screenWidth = kWidth, .screenHeight = kHeight});
        WindowSettings ws;
        ws.mode = WindowMode::Offscreen;
        ws.api = api;
        ws.width = kWidth;
        ws.height = kHeight;
        std::string error;
        window = Window::Open(ws, &error);
        // A skip here leaves renderer and console null. GoogleTest still calls TearDown, where
        // resetting an empty pointer does nothing.
        if (!window) GTEST_SKIP() << "No GL context could be created off-screen: " << error;
        KeepDriverLoaded();
        RendererSettings rs;
        rs.msaaSamples = 0;
        renderer = Renderer::Create(*window, rs, &error);
        ASSERT_TRUE(renderer) << error;
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag(Camera::kMainCameraTag);
        cam->AddComponent<Camera>()->SetBackgroundColor(kBackground);

        probe = registry.Add<ProbeCommand>();
        save = registry.Add<SaveLikeCommand>();
        console = DebugConsole::Create(*window, registry, {}, &error);
        ASSERT_TRUE(console) << error;
        console->Attach(*app, *renderer);
        // Creating the window can queue SDL events of its own. They are dropped so that the first
        // frame sees only what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The console goes first because it was built on the window and attached to the
        // application and renderer, which must still exist while it is destroyed. The scene is
        // cleaned while the renderer is alive, and the input service goes before the application
        // it was given.
        console.reset();
        CleanScene();
        renderer.reset();
        window.reset();
        input.reset();
        app.reset();
        AppEvents::Reset();
        EventPump::Current().Reset();
    }

    // SDL_PushEvent copies the event into its queue, so a local one is enough. It returns 0 when a
    // filter drops the event and a negative value on error, and both fail here. An ASSERT in a
    // helper leaves only the helper, not the test that called it.
    static void Push(SDL_Event aEvent) { ASSERT_EQ(SDL_PushEvent(&aEvent), 1) << SDL_GetError(); }
    // Only the scancode is filled in. The key symbol stays 0, so these events reach only code that
    // goes by the physical key.
    static void KeyEvent(uint32_t aType, SDL_Scancode aScancode, uint8_t aRepeat = 0) {
        SDL_Event e{};
        e.type = aType;
        e.key.keysym.scancode = aScancode;
        e.key.repeat = aRepeat;
        e.key.state = aType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static void Text(const char* aText) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a small fixed buffer, and longer text is cut to fit it with its
        // terminating zero. Long lines should be sent in several pieces.
        SDL_strlcpy(e.text.text, aText, sizeof(e.text.text));
        Push(e);
    }
    // A key as a keyboard sends it: down, its text (if it types any), up.
    static void Type(SDL_Scancode aScancode, const char* aText = nullptr) {
        KeyEvent(SDL_KEYDOWN, aScancode);
        if (aText) Text(aText);
        KeyEvent(SDL_KEYUP, aScancode);
    }
    static void MouseMove(float aX, float aY) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // SDL2 mouse events carry whole pixels, so the fraction of a widget's position is dropped.
        e.motion.x = static_cast<int>(aX);
        e.motion.y = static_cast<int>(aY);
        Push(e);
    }
    static void MouseButton(uint32_t aType, float aX, float aY) {
        SDL_Event e{};
        e.type = aType;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = aType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(aX);
        e.button.y = static_cast<int>(aY);
        Push(e);
    }
    void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            app->Frame();
    }
    // Moves onto the widget, presses and releases there, and lets the console see it.
    void ClickWidget(const char* aName) {
        float x = 0.0f, y = 0.0f;
        ASSERT_TRUE(console->FindWidget(aName, x, y)) << aName << " is not shown";
        MouseMove(x, y);
        // The pointer gets a frame of its own, so the console knows which widget is under it
        // before the button goes down.
        Frames(1);
        MouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        MouseButton(SDL_MOUSEBUTTONUP, x, y);
        // Two frames leave ImGui one to see the button down and one to see it up, which is when a
        // button counts as clicked.
        Frames(2);
    }
    // The key toggles, so this must be called while the console is closed; called on an open one
    // it would close it and fail the check.
    void Open() {
        Type(SDL_SCANCODE_GRAVE, "`");
        Frames(2);
        ASSERT_TRUE(console->IsOpen());
    }
    Image Capture() {
        Image image;
        EXPECT_TRUE(console->CaptureFrame(*renderer, image));
        return image;
    }
    // The tolerance of 3 per channel allows for rounding on the way through the driver.
    static bool IsBackground(const Image& aImage, int aX, int aY) {
        const Rgba p = PixelAt(aImage, aX, aY);
        return std::abs(p.r - 26) <= 3 && std::abs(p.g - 102) <= 3 && std::abs(p.b - 51) <= 3;
    }

    // The GL flavour a test draws with (set before SetUp runs).
    GraphicsApi api = GraphicsApi::OpenGL33;
    std::unique_ptr<Application> app;
    std::unique_ptr<InputService> input;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    // Declared before the console that refers to it, so it is destroyed after the console even if
    // TearDown does not get to reset that.
    ConsoleRegistry registry;
    ProbeCommand* probe = nullptr;
    SaveLikeCommand* save = nullptr;
    std::unique_ptr<DebugConsole> console;
};

TEST_F(ConsoleTest, HiddenAtStartAndToggledByBackquoteOrF1) {
    Frames(3);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_FALSE(console->WantsInput());
    float x, y;
    EXPECT_FALSE(console->FindWidget("probe", x, y)) << "nothing is built while hidden";
    // Three frames ran and three were counted, so a hidden console neither skips a frame nor
    // presents one twice.
    EXPECT_EQ(renderer->frameCount(), 3) << "the console presents the frames";

    Type(SDL_SCANCODE_GRAVE, "`");
    Frames(2);
    EXPECT_TRUE(console->IsOpen());
    EXPECT_EQ(console->commandLine(), "") << "the toggle key's character is not typed";
    EXPECT_TRUE(console->FindWidget("probe", x, y));

    Type(SDL_SCANCODE_F1);
    Frames(1);
    EXPECT_FALSE(console->IsOpen());
    // F1 types nothing, so the key after it keeps its character.
    Type(SDL_SCANCODE_F1);
    Type(SDL_SCANCODE_H, "h");
    Frames(2);
    EXPECT_TRUE(console->IsOpen());
    EXPECT_EQ(console->commandLine(), "h");

    // Held down, a toggle key repeats without toggling again.
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE, 1);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_GRAVE, 1);
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_GRAVE);
    Frames(1);
    EXPECT_FALSE(console->IsOpen());
    // SetOpen takes effect at once, with no frame in between, unlike the toggle keys.
    console->SetOpen(true);
    EXPECT_TRUE(console->IsOpen());
}

TEST_F(ConsoleTest, RunsATypedLineFromTheCommandLine) {
    Open();
    // The three text events arrive within one frame and have to be joined in the order they were
    // sent.
    for (const char* part : {"set ", "save.some", "Value true"})
        Text(part);
    Frames(1);
    EXPECT_EQ(console->commandLine(), "set save.someValue true");
    Type(SDL_SCANCODE_RETURN);
    Frames(2);
    EXPECT_TRUE(save->someValue);
    EXPECT_EQ(console->commandLine(), "") << "the line is cleared for the next one";

    // The keyboard stays on the line: the next command goes straight in.
    Text("save.WriteData");
    Type(SDL_SCANCODE_RETURN);
    Frames(2);
    EXPECT_EQ(save->writes, 1);

    // Up brings the previous line back.
    Type(SDL_SCANCODE_UP);
    Frames(2);
    EXPECT_EQ(console->commandLine(), "save.WriteData");

    const ConsoleLog& log = console->log();
    bool echoed = false;
    // The whole log is searched because the echo is followed by its result and by the lines of the
    // second command.
    for (int i = 0; i < log.size(); ++i)
        echoed = echoed || log.At(i).text == "[Console] > set save.someValue true";
    EXPECT_TRUE(echoed) << "the log pane shows what was run";
}

TEST_F(ConsoleTest, ButtonsRunExecuteAndActionsAndWidgetsEditFields) {
    Open();
    // A bare command name finds its Execute button, and a name with a dot finds an action's button
    // or a field's widget.
    ClickWidget("save.WriteData");
    EXPECT_EQ(save->writes, 1);
    EXPECT_EQ(save->reads, 0);
    ClickWidget("save.ReadData");
    EXPECT_EQ(save->reads, 1);
    ClickWidget("probe");
    EXPECT_EQ(probe->executed, 1);
    ClickWidget("probe.Poke");
    EXPECT_EQ(probe->pokes, 1);
    ClickWidget("probe.flag");
    EXPECT_TRUE(probe->flag) << "the checkbox sets the field through the reflection";
    ClickWidget("save.someValue");
    EXPECT_TRUE(save->someValue);
    EXPECT_EQ(probe->executed, 1) << "each click ran one thing once";
    float x, y;
    // Both an unknown action of a known command and an unknown command give false.
    EXPECT_FALSE(console->FindWidget("probe.Nothing", x, y));
    EXPECT_FALSE(console->FindWidget("nothing", x, y));
}

TEST_F(ConsoleTest, TakesTheMouseOnlyOverItselfAndTheGameDoesNotHearIt) {
    Frames(1);
    float x = 0.0f, y = 0.0f;
    // Hidden: the game gets the click wherever it is.
    MouseMove(40, 40);
    MouseButton(SDL_MOUSEBUTTONDOWN, 40, 40);
    Frames(1);
    EXPECT_TRUE(input->state().GetMouseButton(0));
    // The button is released before the console opens, so the later checks do not see a press left
    // over from this one.
    MouseButton(SDL_MOUSEBUTTONUP, 40, 40);
    Frames(1);

    Open();
    ASSERT_TRUE(console->FindWidget("probe.Poke", x, y));
    MouseMove(x, y);
    Frames(1);
    EXPECT_TRUE(console->WantsMouse());
    EXPECT_TRUE(console->WantsInput());
    MouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    // The button is still held during this frame, so a press passed on to the game would show in
    // its state.
    Frames(1);
    EXPECT_FALSE(input->state().GetMouseButton(0)) << "the click on the console is the console's";
    EXPECT_EQ(input->state().touchCount(), 0);
    MouseButton(SDL_MOUSEBUTTONUP, x, y);
    Frames(1);
    // The action ran on release, once, although the press and release came in different frames.
    EXPECT_EQ(probe->pokes, 1);

    // Below the console's window: the first click takes the keyboard away from the console, and from
    // then on the game hears the mouse again.
    const float outsideX = kWidth - 10.0f;
    const float outsideY = kHeight - 10.0f;
    MouseMove(outsideX, outsideY);
    MouseButton(SDL_MOUSEBUTTONDOWN, outsideX, outsideY);
    MouseButton(SDL_MOUSEBUTTONUP, outsideX, outsideY);
    // This click only moves the focus. The check of the game's button waits for the next press,
    // made when the console no longer wants input.
    Frames(2);
    EXPECT_FALSE(console->WantsInput());
    MouseButton(SDL_MOUSEBUTTONDOWN, outsideX, outsideY);
    Frames(1);
    EXPECT_TRUE(input->state().GetMouseButton(0));
    // Losing the keyboard does not close the console.
    EXPECT_TRUE(console->IsOpen());
}

TEST_F(ConsoleTest, TheScreenshotShowsTheConsoleOverTheFrame) {
    Frames(2);
    Image hidden = Capture();
    ASSERT_EQ(hidden.width, kWidth);
    EXPECT_TRUE(IsBackground(hidden, 20, 20));
    EXPECT_TRUE(IsBackground(hidden, kWidth / 2, kHeight / 4));

    Open();
    // ImGui takes a frame's keys before its characters: one line per frame.
    for (const char* line : {"help", "set probe.nope 1"}) {
        Text(line);
        Frames(1);
        Type(SDL_SCANCODE_RETURN);
        Frames(2);
    }
    Text("probe.Poke");
    Frames(2);
    const Image shown = Capture();
    const std::string path = (TestOutputDir() / "console_open.png").string();
    std::string error;
    // The file is written before the pixel checks, so there is a picture to look at when one of
    // them fails.
    EXPECT_TRUE(console->SaveScreenshot(*renderer, path, &error)) << error;

    // The window covers the top of the frame from (8, 8); the rest is the game's frame untouched.
    EXPECT_FALSE(IsBackground(shown, 20, 20));
    EXPECT_FALSE(IsBackground(shown, kWidth / 2, kHeight / 4));
    EXPECT_TRUE(IsBackground(shown, 3, 3)) << "outside the window";
    EXPECT_TRUE(IsBackground(shown, kWidth / 2, kHeight - 20)) << "below the window";
    // Somewhere in the log pane a warning is printed in its own colour (amber: red high, blue low).
    int amber = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = PixelAt(shown, x, y);
            // The background cannot be counted by mistake: its red is about 26, far below 200.
            amber += p.r > 200 && p.g > 150 && p.b < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(amber, 20) << "the warning about 'nope' shows in amber; see " << path;

    console->SetOpen(false);
    Frames(1);
    const Image closed = Capture();
    EXPECT_TRUE(IsBackground(closed, kWidth / 2, kHeight / 4)) << "hidden again, the frame is the game's";
}

class ConsoleOnEs : public ConsoleTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, and the base class has already
    // given api its default by then, so this value is the one the window is opened with.
    ConsoleOnEs() { api = GraphicsApi::OpenGLES30; }
};

TEST_F(ConsoleOnEs, DrawsOnAnOpenGlEs30ContextToo) {
    Open();
    ClickWidget("probe.Poke");
    EXPECT_EQ(probe->pokes, 1);
    const Image shown = Capture();
    EXPECT_FALSE(IsBackground(shown, kWidth / 2, kHeight / 4));
    EXPECT_TRUE(IsBackground(shown, kWidth / 2, kHeight - 20));
}

TEST_F(ConsoleTest, AHiddenConsoleAllocatesNothingPerFrame) {
    // Opening the console first lets it make its one-time allocations, and the frames after
    // closing let things settle, before the counter starts.
    Open();
    Frames(3);
    console->SetOpen(false);
    Frames(5);
    AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        // The pointer moves from x = 10 to x = 39 at y = 50, over the place the open console would
        // cover, and a key is typed in each frame. Neither may cost an allocation while the
        // console is hidden.
        MouseMove(static_cast<float>(10 + i), 50.0f);
        Type(SDL_SCANCODE_A, "a");
        Frames(1);
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_FALSE(console->IsOpen());
}

TEST_F(ConsoleTest, OneConsoleAtATime) {
    std::string error;
    EXPECT_EQ(DebugConsole::Create(*window, registry, {}, &error), nullptr);
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
    // The failed Create leaves the first console as the current one.
    EXPECT_EQ(DebugConsole::Current(), console.get());
    console.reset();
    EXPECT_EQ(DebugConsole::Current(), nullptr);
    // Destroying the first console freed the place for this one. It is not attached, and TearDown
    // destroys it.
    console = DebugConsole::Create(*window, registry, {}, &error);
    EXPECT_NE(console, nullptr) << error;
}

}  // namespace
