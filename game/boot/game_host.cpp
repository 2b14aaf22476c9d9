/*
 * Builds the platform around a single run of the program and takes it down again. Unless only help
 * or the version was asked for, Start creates the application, attaches input, rendering, UI,
 * audio, physics and navigation to it, and loads the start scene once they are in place. The
 * application then owns the frame loop. When it returns, the save, the screenshot and the state
 * dump are made while the world still exists, and Stop releases everything in a fixed order. Stop
 * also serves a failed start and the destructor.
 */
#include "game/boot/game_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "framework/core/mox_engine.h"
#include "framework/utils/a.h"
#include "game/boot/fps_command.h"
#include "game/boot/game.h"
#include "game/boot/state_dump.h"
#include "game/character/hero_command.h"
#include "game/items/cheat_command.h"
#include "game/shell/game_layers.h"
#include "game/shell/navigation_command.h"
#include "game/shell/save_command.h"
#include "game/ui/screen_commands.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_service.h"
#include "platform/console/console_registry.h"
#include "platform/console/debug_console.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/event_pump.h"
#include "platform/input/input_service.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/application.h"
#include "platform/system/app_events.h"
#include "platform/system/app_info.h"
#include "platform/system/data_directory.h"
#include "platform/system/signal_bridge.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_system.h"

namespace quarrow {

namespace {
// A variable that is set but empty counts as absent: DISPLAY="" without WAYLAND_DISPLAY gives
// false.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

GameHost::GameHost(CommandLine aCommandLine) : _commandLine(std::move(aCommandLine)) {}

GameHost::~GameHost() {
    // Does nothing after a completed Run, because Stop returns at once when _app is already gone.
    Stop();
}

bool GameHost::Start(std::string& aError) {
    const CommandLine& c = _commandLine;
    if (!c.dataDir.empty()) platform::DataDirectory::SetOverride(c.dataDir);
    if (!c.assetsDir.empty()) platform::Resources::SetRoot(c.assetsDir);
    // Without a seed a real game gets a fresh one; tests and replays give theirs.
    const uint64_t seed =
        c.seedGiven ? c.seed
                    : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    platform::Random::Seed(seed);
    platform::AppInfo::SetHeadless(c.mode == RunMode::Headless);
    GameLayers::Register();

    // Tested before _app exists, so Stop has nothing to release on this path.
    if (c.mode == RunMode::Windowed && !HasDisplay()) {
        aError =
            "no display is available for a window; run with --offscreen (rendered without a display) or "
            "--headless (simulation only)";
        return false;
    }
    // SDL picks its video driver when video is initialised, so the variable has to be in place
    // before the input service and the window are created. The last argument replaces a value
    // inherited from the environment.
    if (c.mode == RunMode::Offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);

    platform::ApplicationSettings settings;
    settings.fixedFrameTime = c.fixedDt;
    settings.frameLimit = c.frames;
    settings.headless = c.mode == RunMode::Headless;
    _app = std::make_unique<platform::Application>(settings);

    platform::InputSettings input;
    input.headless = c.mode == RunMode::Headless;
    input.screenWidth = 828;
    input.screenHeight = 1792;
    // The input service owns the event pump, so it starts before the window (signals stay ours).
    _input = std::make_unique<platform::InputService>(*_app, input);
    // An input script's "console LINE" runs LINE exactly as the debug console would.
    _consoleLines = _input->pump().EventConsoleLine.Subscribe(
        [](std::string_view aLine) { platform::ConsoleRegistry::Current().Run(aLine); });
    // From here on a false return leaves _app and _input standing, and the caller has to call
    // Stop, as Run does.
    if (!c.inputScript.empty() && !_input->PlayScript(c.inputScript)) {
        aError = "the input script '" + c.inputScript + "' cannot be played (its errors are listed above)";
        return false;
    }

    if (c.mode != RunMode::Headless) {
        platform::WindowSettings window;
        window.mode =
            c.mode == RunMode::Offscreen ? platform::WindowMode::Offscreen : platform::WindowMode::Windowed;
        std::string error;
        _window = platform::Window::Open(window, &error);
        if (!_window) {
            aError = "the window cannot be opened: " + error;
            return false;
        }
        _renderer = platform::Renderer::Create(*_window);
        if (!_renderer) {
            aError = "the renderer cannot start on this GPU";
            return false;
        }
        // The null check matters because the subscription lives in the input service, which Stop
        // destroys after the window.
        _input->pump().EventSdl.Subscribe([this](const SDL_Event& aEvent) {
            if (_window) _window->HandleEvent(aEvent);
        });
        // The debug console draws over the frame and presents it (it stays hidden until ` or F1).
        _console = platform::DebugConsole::Create(*_window);
        // One of the two branches hooks rendering into the frame loop. If the console cannot be
        // created, the run goes on with the plain renderer.
        if (_console) {
            _console->Attach(*_app, *_renderer);
        } else {
            _renderer->Attach(*_app);
        }
    }

    // Touches reach the screens' widgets (the touch stick among them) in every mode; only a rendered
    // run draws them.
    platform::UISystem::Current().Attach(*_app, c.mode != RunMode::Headless);

    platform::AudioSettings audio;
    // Off-screen and headless runs are silent, yet the service is still created and installed, so
    // only its mode differs between runs.
    audio.mode = c.mode == RunMode::Windowed ? platform::AudioMode::Device : platform::AudioMode::Off;
    _audio = std::make_unique<platform::AudioService>(audio);
    _audio->Install(*_app);

    platform::Physics::Attach(*_app);
    platform::Navigation::Attach(*_app);
    _app->AddHook(platform::FramePhase::BeforeUpdate, [] { platform::SceneManager::Update(); });
    _app->AddHook(platform::FramePhase::AfterUpdate, [] {
        platform::TweenManager::Current().Update(platform::Time::deltaTime(),
                                                 platform::Time::unscaledDeltaTime());
    });
    platform::SignalBridge::Install();
    _app->AddHook(
        platform::FramePhase::Input,
        [this] {
            // Polling comes before the check, so a quit request raised by the poll ends the loop
            // without waiting for another frame.
            platform::SignalBridge::Poll();
            if (platform::AppEvents::IsQuitRequested()) _app->Quit();
        },
        -2000);

    // Messages before the Game copies its own logger settings reach a terminal too: no markup there.
    moxwork::utils::A::stripHtmlTags = true;
    platform::ConsoleRegistry& commands = platform::ConsoleRegistry::Current();
    // Stop leaves the commands registered, so each is looked up first; a second start in the same
    // process then does not add it twice.
    if (!commands.Find("save")) commands.Add<SaveCommand>();
    if (!commands.Find("screen")) commands.Add<ScreenCommand>();
    if (!commands.Find("level")) commands.Add<LevelCommand>();
    if (!commands.Find("hero")) commands.Add<HeroCommand>();
    if (!commands.Find("nav")) commands.Add<NavCommand>();
    if (!commands.Find("cheat")) commands.Add<CheatCommand>();
    auto* fps = static_cast<FpsCommand*>(commands.Find("fps"));
    if (!fps) fps = commands.Add<FpsCommand>();
    // Set before the scene load, because loading brings the Game object to life and it must find
    // the override already there. An empty optional leaves the choice to the saved level.
    Game::SetStartLevelOverride(c.level);
    if (!platform::SceneManager::LoadScene(kStartScene)) {
        aError = std::string("the start scene '") + kStartScene +
                 "' cannot be loaded from the asset folder '" + platform::Resources::Root() +
                 "' (see the errors above; --assets DIR chooses the folder)";
        return false;
    }
    // The overlay is a development aid: it may be missing from an asset folder, and the game goes on.
    if (c.showFps && fps) fps->Show();
    return true;
}

// Has to run before Stop, since the game can answer the pause report only while its objects exist.
void GameHost::SaveOnExit() {
    // The last frame's state: the game writes its saves on this report, then the store is flushed (through
    // the store's own after-pause handler, and once more here for certainty).
    platform::AppEvents::ReportPause(platform::PauseReason::Quitting, true);
    platform::Prefs::Shared().Save();
}

// Help and version return before anything is started. A failed start gives 1; a failed screenshot
// or dump also gives 1 but does not prevent the steps after it.
int GameHost::Run() {
    const CommandLine& c = _commandLine;
    if (c.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (c.version) {
        // The length is passed explicitly, so the text needs no terminating null; printf expects
        // that length as an int.
        std::printf("quarrow %.*s\n", static_cast<int>(platform::AppInfo::Version().size()),
                    platform::AppInfo::Version().data());
        return 0;
    }
    std::string error;
    if (!Start(error)) {
        std::fprintf(stderr, "quarrow: %s\n", error.c_str());
        Stop();
        return 1;
    }
    _app->Run();
    SaveOnExit();

    int status = 0;
    if (!c.screenshot.empty()) {
        // A headless run has no renderer, so asking it for a screenshot ends with status 1, though
        // the state dump is still written.
        if (!_renderer) {
            std::fprintf(stderr, "quarrow: no frame was rendered, so there is no screenshot\n");
            status = 1;
        } else if (!_renderer->SaveScreenshot(c.screenshot, &error)) {
            std::fprintf(stderr, "quarrow: the screenshot cannot be written: %s\n", error.c_str());
            status = 1;
        }
    }
    // Written after SaveOnExit so that it shows the final save, and before Stop because it reads
    // the live engine and world.
    if (!c.stateJson.empty() && !WriteStateDump(c.stateJson, error)) {
        std::fprintf(stderr, "quarrow: %s\n", error.c_str());
        status = 1;
    }
    Stop();
    return status;
}

// _app marks a started host and is released last, which makes a second call harmless. Scene,
// engine and world go first, while the services are still there. The rest follows its
// dependencies: the console was attached to the renderer, the renderer was created from the
// window, and the input service was built on the application. The console-line subscription is
// dropped while the pump that holds it is alive.
void GameHost::Stop() {
    if (!_app) return;
    platform::SignalBridge::Uninstall();
    platform::SceneManager::Reset();
    moxwork::core::MoxEngine::Shutdown();
    platform::World::Current().Reset();
    _audio.reset();
    _console.reset();
    if (_input) _input->pump().EventConsoleLine.Unsubscribe(_consoleLines);
    _renderer.reset();
    _window.reset();
    _input.reset();
    _app.reset();
}

}  // namespace quarrow
