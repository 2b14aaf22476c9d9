/*
 * Wires a pump, a script player, a recorder and an input state into an application's frame loop.
 * Construction prepares the sources before it adds the hook, and the hook then calls Frame for as
 * long as the service lives. The destructor undoes these steps and passes the current input state
 * to the newest surviving service.
 */
#include "platform/input/input_service.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/event_pump.h"
#include "platform/input/input.h"

namespace platform {
namespace {
// Every service alive in the order they were made; the newest is the current one.
std::vector<InputService*>& Live() {
    static std::vector<InputService*> live;
    return live;
}
}  // namespace

InputService* InputService::Current() {
    const auto& live = Live();
    return live.empty() ? nullptr : live.back();
}

InputService::InputService(Application& aApplication, const InputSettings& aSettings)
    : _application(&aApplication), _settings(aSettings), _pump(&EventPump::Current()) {
    _state.SetScreenSize(_settings.screenWidth, _settings.screenHeight);
    // The flag records that this service did the initialising, so the destructor leaves a pump
    // that was already running alone.
    if (!_settings.headless && !_pump->initialised()) _startedSdl = _pump->Init();
    if (_settings.quitOnRequest) {
        // The application that runs now: the one this service was made for may be gone by then.
        _quitSubscription = _pump->EventQuitRequested.Subscribe([] {
            if (Application* app = Application::Current()) app->Quit();
        });
    }
    if (!_settings.scriptPath.empty()) PlayScript(_settings.scriptPath);
    if (!_settings.recordPath.empty()) StartRecording(_settings.recordPath);
    _self = std::make_shared<InputService*>(this);
    _hook = _application->AddHook(
        FramePhase::Input,
        [self = _self] {
            if (*self) (*self)->Frame();
        },
        _settings.hookOrder);
    Input::SetCurrent(&_state);
    Live().push_back(this);
}

InputService::~InputService() {
    _recorder.Stop();
    *_self = nullptr;
    // The address is compared, not followed, since the application may already be gone.
    if (Application::Current() == _application) _application->RemoveHook(_hook);
    if (_quitSubscription) _pump->EventQuitRequested.Unsubscribe(_quitSubscription);
    if (_startedSdl) _pump->Shutdown();
    std::erase(Live(), this);
    // Destroying an older service leaves a newer one's state in place. The erase above must come
    // first, or Current could return this service.
    if (&Input::current() == &_state) {
        InputService* newest = Current();
        Input::SetCurrent(newest ? &newest->_state : nullptr);
    }
}

bool InputService::PlayScript(const std::string& aPath) {
    InputScript script = InputScript::Load(aPath);
    if (!script.ok()) {
        log::Error("[Input] the input script has errors and is not played:\n" + script.ErrorText());
        return false;
    }
    PlayScript(std::move(script));
    return true;
}

void InputService::PlayScript(InputScript aScript) {
    _player.Start(std::move(aScript));
}

bool InputService::StartRecording(const std::string& aPath) {
    return _recorder.Start(aPath, *_pump, _state.screenWidth(), _state.screenHeight());
}

void InputService::Frame() {
    // Device events and due script events both enter before Update, so they show up in this same
    // frame.
    if (!_settings.headless) _pump->Poll(_state);
    _player.Feed(*_pump, _state);
    _state.Update(Time::unscaledDeltaTime());
}

}  // namespace platform
