#pragma once
// AudioService: the sound output of a running application.
//
// In Device mode it opens the sound card through SDL (44.1 kHz stereo by default) and mixes on SDL's
// audio thread. Without a usable card it falls back to SDL's dummy driver by itself, and if even that
// fails the game runs silent. Offline mode opens no device: the mixer advances only when Render is
// called (tests, rendering to a file). Off (a headless run) initialises no audio at all; sources are
// then silent no-ops.
//
// The master volume and mute (driven by the settings' sound switch) belong to the process and survive
// the service being replaced.
//
//   AudioService audio({.mode = headless ? AudioMode::Off : AudioMode::Device});
//   audio.Install(app);   // follows moving sources once per frame, in the Present phase

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/application.h"

namespace platform {

class AudioClip;
class AudioMixer;

enum class AudioMode : int { Off = 0, Device = 1, Offline = 2 };

struct AudioSettings {
    AudioMode mode = AudioMode::Device;
    // Sounds that can play at once; more steal the least important voice.
    int voices = 32;
    int frequency = 44100;
    // Output frames per device buffer (latency: 1024 frames is 23 ms at 44.1 kHz).
    int bufferFrames = 1024;
    // The SDL driver tried when the default one cannot play (empty: none).
    std::string fallbackDriver = "dummy";
};

class AudioService {
public:
    // The service in use, or null.
    static AudioService* Current();

    explicit AudioService(const AudioSettings& aSettings = {});
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Device (a device is open, perhaps the fallback), Offline, or Off (asked for, or no device at all).
    AudioMode mode() const { return _mode; }
    // A mixer runs (Device or Offline).
    bool active() const { return _mixer != nullptr; }
    // The SDL driver in use ("pulseaudio", "dummy", "disk"); empty unless in Device mode.
    const std::string& driver() const { return _driver; }
    const AudioSettings& settings() const { return _settings; }

    // Adds the per-frame update to aApplication's Present phase. The hook is removed when the service
    // goes (and does nothing from then on if the application is no longer the current one).
    void Install(Application& aApplication);
    // Once per frame: moving sources and listener update their voices' volume and pan.
    void Update();

    // Offline mode: mixes the next aFrames frames into aOut (2 * aFrames floats, left and right
    // interleaved). Elsewhere it writes silence.
    void Render(float* aOut, int aFrames);

    // Runs aCall(mixer) with the audio thread kept out; only while active().
    template <class F>
    decltype(auto) WithMixer(F&& aCall) {
        struct Unlock {
            AudioService* service;
            ~Unlock() { service->UnlockMixer(); }
        };
        LockMixer();
        Unlock unlock{this};
        return aCall(*_mixer);
    }

    // Stops aClip on every live service's mixer (the clip is about to change or go).
    static void StopClipEverywhere(const AudioClip* aClip);

    // Master volume 0..1 and mute of everything the game plays.
    static void SetMasterVolume(float aVolume);
    static float masterVolume();
    static void SetMuted(bool aMuted);
    static bool muted();

private:
    bool OpenDevice(const char* aDriver, std::string& aError);
    void CloseDevice();
    void LockMixer();
    void UnlockMixer();
    static void Callback(void* aService, uint8_t* aStream, int aBytes);

    AudioSettings _settings;
    AudioMode _mode = AudioMode::Off;
    std::unique_ptr<AudioMixer> _mixer;
    uint32_t _device = 0;
    std::string _driver;
    Application* _application = nullptr;
    Application::HookId _hook = 0;
    // Shared with the hook, which reads null once the service is gone.
    std::shared_ptr<AudioService*> _self;
};

}  // namespace platform
