#pragma once
// InputService: input for a running application.
//
// It owns the input state (and makes it the one Input reads), starts SDL's event subsystem unless the
// run is headless, and adds one Input-phase hook that, every frame, polls the event pump, feeds the
// input script that is playing and updates the input state. A quit request (window closed, scripted
// "quit") ends the application's Run unless quitOnRequest is off.
//
//   Application app(settings);
//   InputService input(app, {.headless = true, .screenWidth = 828, .screenHeight = 1792,
//                            .scriptPath = "replays/level1.txt"});
//   app.Run();
//
// A headless service touches no SDL at all; scripts are its only input.

#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script_player.h"
#include "platform/input/input_state.h"
#include "platform/runtime/application.h"

namespace platform {

class EventPump;

struct InputSettings {
    // No SDL: no event subsystem, no devices; input comes from scripts only.
    bool headless = false;
    // The screen in pixels until the window reports its size.
    int screenWidth = 0;
    int screenHeight = 0;
    // An input script played from the first frame (empty: none). A script with errors is reported and
    // not played.
    std::string scriptPath{};
    // Records every event to this input script (empty: no recording).
    std::string recordPath{};
    // A quit request makes the application stop after the current frame.
    bool quitOnRequest = true;
    // Position among the Input-phase hooks: input comes before anything that reads it.
    int hookOrder = -1000;
};

class InputService {
public:
    // The service of the running application, or null.
    static InputService* Current();

    // Hooks into aApplication, which should outlive the service; if it does not, the service leaves its
    // hook alone and the hook does nothing.
    explicit InputService(Application& aApplication, const InputSettings& aSettings = {});
    ~InputService();
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // Loads and plays an input script from the current frame on; false (errors logged) when it has errors.
    bool PlayScript(const std::string& aPath);
    void PlayScript(InputScript aScript);
    bool StartRecording(const std::string& aPath);
    void StopRecording() { _recorder.Stop(); }

    // The Input-phase step (the hook calls it; tests may too).
    void Frame();

    InputState& state() { return _state; }
    EventPump& pump() { return *_pump; }
    InputScriptPlayer& player() { return _player; }
    InputRecorder& recorder() { return _recorder; }
    const InputSettings& settings() const { return _settings; }

private:
    Application* _application;
    InputSettings _settings;
    InputState _state;
    EventPump* _pump;
    InputScriptPlayer _player;
    InputRecorder _recorder;
    Application::HookId _hook = 0;
    // Shared with the hook, which reads null once the service is gone.
    std::shared_ptr<InputService*> _self;
    Subscription _quitSubscription;
    bool _startedSdl = false;
};

}  // namespace platform
