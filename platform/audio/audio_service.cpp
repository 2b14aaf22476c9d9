/*
 * Opens an audio output, keeps the mixer that feeds it and links both to the application's frame
 * loop. In Device mode SDL's thread pulls samples through Callback while other threads reach the
 * mixer under the device lock; in Offline mode the caller pulls them with Render. Live services
 * sit in a process-wide list whose newest entry is the current one, and the master level is kept
 * apart from them, so a new service starts with it.
 */
#include "platform/audio/audio_service.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace platform {
namespace {
// Every service alive in the order they were made: the newest is the current one, and clips stop their
// voices on all of them.
std::vector<AudioService*>& Live() {
    static std::vector<AudioService*> live;
    return live;
}

struct Master {
    float volume = 1.0f;
    bool muted = false;
};
Master& M() {
    static Master master;
    return master;
}
}  // namespace

AudioService* AudioService::Current() {
    const auto& live = Live();
    return live.empty() ? nullptr : live.back();
}

AudioService::AudioService(const AudioSettings& aSettings) : _settings(aSettings) {
    _settings.voices = std::clamp(_settings.voices, 1, 256);
    _settings.frequency = std::clamp(_settings.frequency, 8000, 192000);
    // The upper limit also keeps the value within the 16-bit field OpenDevice stores it in.
    _settings.bufferFrames = std::clamp(_settings.bufferFrames, 64, 16384);

    if (_settings.mode == AudioMode::Device) {
        std::string error;
        if (OpenDevice(nullptr, error)) {
            _mode = AudioMode::Device;
        } else if (!_settings.fallbackDriver.empty()) {
            log::Warning("[Audio] no sound device (" + error + "); trying SDL's '" +
                         _settings.fallbackDriver + "' driver");
            if (OpenDevice(_settings.fallbackDriver.c_str(), error)) _mode = AudioMode::Device;
        }
        if (_mode != AudioMode::Device) {
            log::Warning("[Audio] no audio output at all (" + error + "); the game runs without sound");
        }
    } else if (_settings.mode == AudioMode::Offline) {
        _mixer = std::make_unique<AudioMixer>(_settings.voices, _settings.frequency);
        _mode = AudioMode::Offline;
    }
    if (_mixer) {
        _mixer->SetMasterVolume(M().volume);
        _mixer->SetMuted(M().muted);
    }
    // SDL opens the device paused, so the mixer gets its master level before the callback can
    // first run, without needing the lock.
    if (_device != 0) SDL_PauseAudioDevice(_device, 0);
    Live().push_back(this);
}

AudioService::~AudioService() {
    // Order matters: the pointer shared with the hook is cleared first, RemoveHook is called only
    // if the application is still the current one, and the device is closed before the mixer is
    // freed, because the callback uses the mixer.
    if (_self) *_self = nullptr;
    if (_application && Application::Current() == _application) _application->RemoveHook(_hook);
    CloseDevice();
    _mixer.reset();
    std::erase(Live(), this);
}

bool AudioService::OpenDevice(const char* aDriver, std::string& aError) {
    // Starting audio may start SDL's events too; the signal bridge, not SDL, owns SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Override priority beats a driver set in the environment; the hint is reset right after
    // initialisation so that it does not affect later ones.
    if (aDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, aDriver, SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (aDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        aError = SDL_GetError();
        return false;
    }
    _mixer = std::make_unique<AudioMixer>(_settings.voices, _settings.frequency);
    SDL_AudioSpec want{};
    want.freq = _settings.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(_settings.bufferFrames);
    want.callback = &AudioService::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No format changes allowed: SDL converts to whatever the card wants behind the callback.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        aError = SDL_GetError();
        // Undoing both steps lets the constructor try again with the fallback driver, and leaves
        // active() false if that fails too.
        _mixer.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    return true;
}

void AudioService::CloseDevice() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _driver.clear();
}

void AudioService::LockMixer() {
    // Offline mode has no device and no audio thread, so nothing is locked.
    if (_device != 0) SDL_LockAudioDevice(_device);
}

void AudioService::UnlockMixer() {
    if (_device != 0) SDL_UnlockAudioDevice(_device);
}

void AudioService::Callback(void* aService, uint8_t* aStream, int aBytes) {
    auto* service = static_cast<AudioService*>(aService);
    // SDL holds the device lock during the callback, so the mixer is used directly. A stereo float
    // frame takes 8 bytes: 8192 bytes are 1024 frames.
    service->_mixer->Render(reinterpret_cast<float*>(aStream), aBytes / static_cast<int>(2 * sizeof(float)));
}

void AudioService::Install(Application& aApplication) {
    // The earlier hook is removed or, through its cleared pointer, made idle, so a second Install
    // does not update twice per frame.
    if (_application && Application::Current() == _application) _application->RemoveHook(_hook);
    if (_self) *_self = nullptr;
    _self = std::make_shared<AudioService*>(this);
    _application = &aApplication;
    _hook = aApplication.AddHook(FramePhase::Present, [self = _self] {
        if (*self) (*self)->Update();
    });
}

void AudioService::Update() {
    if (!_mixer) return;
    AudioSource::UpdateAll();
}

void AudioService::Render(float* aOut, int aFrames) {
    if (aFrames <= 0) return;
    if (_mode == AudioMode::Offline) {
        _mixer->Render(aOut, aFrames);
    } else {
        // In Device mode the mixer is advanced by the audio thread; rendering it here as well
        // would skip parts of the sounds being played.
        std::fill(aOut, aOut + 2 * static_cast<size_t>(aFrames), 0.0f);
    }
}

void AudioService::StopClipEverywhere(const AudioClip* aClip) {
    for (AudioService* s : Live()) {
        if (s->active()) s->WithMixer([aClip](AudioMixer& aMixer) { aMixer.StopClip(aClip); });
    }
}

void AudioService::SetMasterVolume(float aVolume) {
    // Stored even when no service is running; the constructor applies it to the next one. A value
    // that is not finite becomes silence.
    M().volume = std::isfinite(aVolume) ? std::clamp(aVolume, 0.0f, 1.0f) : 0.0f;
    AudioService* s = Current();
    if (s && s->active()) s->WithMixer([](AudioMixer& aMixer) { aMixer.SetMasterVolume(M().volume); });
}

float AudioService::masterVolume() {
    return M().volume;
}

void AudioService::SetMuted(bool aMuted) {
    M().muted = aMuted;
    AudioService* s = Current();
    if (s && s->active()) s->WithMixer([aMuted](AudioMixer& aMixer) { aMixer.SetMuted(aMuted); });
}

bool AudioService::muted() {
    return M().muted;
}

}  // namespace platform
