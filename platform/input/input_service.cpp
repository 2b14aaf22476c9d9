#include "platform/input/input_service.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/event_pump.h"
#include "platform/input/input.h"

namespace platform {
namespace {
InputService* gCurrent = nullptr;
}  // namespace

InputService* InputService::Current() {
    return gCurrent;
}

InputService::InputService(Application& aApplication, const InputSettings& aSettings)
    : _application(&aApplication), _settings(aSettings), _pump(&EventPump::Current()), _previous(gCurrent) {
    _state.SetScreenSize(_settings.screenWidth, _settings.screenHeight);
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
    gCurrent = this;
}

InputService::~InputService() {
    _recorder.Stop();
    *_self = nullptr;
    if (Application::Current() == _application) _application->RemoveHook(_hook);
    if (_quitSubscription) _pump->EventQuitRequested.Unsubscribe(_quitSubscription);
    if (_startedSdl) _pump->Shutdown();
    if (&Input::current() == &_state) Input::SetCurrent(_previous ? &_previous->_state : nullptr);
    if (gCurrent == this) gCurrent = _previous;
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
    if (!_settings.headless) _pump->Poll(_state);
    _player.Feed(*_pump, _state);
    _state.Update(Time::unscaledDeltaTime());
}

}  // namespace platform
