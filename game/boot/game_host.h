#pragma once
// GameHost: the quarrow program. It sets the platform up for the chosen mode (a window, off-screen
// rendering, or pure simulation), loads the start scene, runs the main loop, and on the way out saves
// (window closed, quit, termination signal), takes the screenshot and writes the state dump.

#include <memory>
#include <string>

#include "game/shell/command_line.h"
#include "platform/core/event.h"

namespace platform {
class Application;
class AudioService;
class DebugConsole;
class InputService;
class Renderer;
class Window;
}  // namespace platform

namespace quarrow {

class GameHost {
public:
    static constexpr const char* kStartScene = "Scenes/Start";

    explicit GameHost(CommandLine aCommandLine);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Runs the program; the process's exit status (0 on a normal run).
    int Run();

private:
    bool Start(std::string& aError);
    void Stop();
    void SaveOnExit();

    CommandLine _commandLine;
    std::unique_ptr<platform::Application> _app;
    std::unique_ptr<platform::InputService> _input;
    std::unique_ptr<platform::Window> _window;
    std::unique_ptr<platform::Renderer> _renderer;
    std::unique_ptr<platform::DebugConsole> _console;
    std::unique_ptr<platform::AudioService> _audio;
    platform::Subscription _consoleLines;
};

}  // namespace quarrow
