#pragma once
// AudioMixer: a fixed set of voices mixed into a stereo float stream.
//
// Each voice plays one clip with its own volume, pitch, pan and loop flag, resampled to the output
// frequency. When every voice is busy a new sound takes over (steals) the least important voice: the one
// with the highest priority number, and among those the oldest, but never one more important than the
// new sound, which is dropped instead. Master volume and mute apply to the mixed output; a muted mixer
// keeps its voices moving so that sounds end on time.
//
// The mixer itself is not thread-safe: the audio service locks the device around every call. Rendering
// allocates nothing.

#include <cstdint>
#include <vector>

namespace platform {

class AudioClip;

// Names one playing sound. A stale id (the sound ended, or its voice was stolen) matches no voice.
struct VoiceId {
    uint32_t index = 0;
    uint32_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    // The source's volume (0 when muted) and, for one-shots, the extra scale they were played with.
    float volume = 1.0f;
    float gainScale = 1.0f;
    // Playback speed: 2 is an octave up and lasts half as long; 0 holds the sound where it is.
    float pitch = 1.0f;
    // -1 only left, 0 both, 1 only right.
    float pan = 0.0f;
    bool loop = false;
    bool paused = false;
    // 0 is the most important, 256 the least.
    int priority = 128;
    // Who started it (a source), so that its voices can be changed together; 0 for nobody.
    uint64_t owner = 0;
    double startSeconds = 0.0;
};

class AudioMixer {
public:
    static constexpr int kDefaultVoices = 32;
    static constexpr float kMaxPitch = 4.0f;

    explicit AudioMixer(int aVoices = kDefaultVoices, int aOutputFrequency = 44100);

    int voiceCount() const { return static_cast<int>(_voices.size()); }
    int outputFrequency() const { return _outputFrequency; }

    // Starts aClip on a free (or stolen) voice; an empty id when every voice is more important or the
    // clip is empty. The clip must stay alive while it plays (a freed clip stops its voices).
    VoiceId Play(const AudioClip& aClip, const VoiceSettings& aSettings);
    void Stop(VoiceId aVoice);
    void StopOwner(uint64_t aOwner);
    void StopClip(const AudioClip* aClip);
    void StopAll();
    void SetPaused(VoiceId aVoice, bool aPaused);
    void SetOwnerPaused(uint64_t aOwner, bool aPaused);
    // Volume, pitch and pan of every voice of aOwner (each keeps its own gain scale).
    void SetOwnerLevels(uint64_t aOwner, float aVolume, float aPitch, float aPan);
    void SetLoop(VoiceId aVoice, bool aLoop);
    void Seek(VoiceId aVoice, double aSeconds);

    bool IsActive(VoiceId aVoice) const { return Find(aVoice) != nullptr; }
    bool IsPaused(VoiceId aVoice) const;
    // Seconds into the clip, or 0 for a voice that is not active.
    double PositionSeconds(VoiceId aVoice) const;
    // True while any voice of aOwner plays (paused ones do not count).
    bool IsOwnerPlaying(uint64_t aOwner) const;
    int OwnerVoiceCount(uint64_t aOwner) const;
    int ActiveCount() const;
    int64_t stolenCount() const { return _stolen; }
    int64_t droppedCount() const { return _dropped; }

    void SetMasterVolume(float aVolume);
    float masterVolume() const { return _masterVolume; }
    void SetMuted(bool aMuted) { _muted = aMuted; }
    bool muted() const { return _muted; }

    // Mixes the next aFrames frames into aOut (2 * aFrames floats, left and right interleaved),
    // overwriting it.
    void Render(float* aOut, int aFrames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        const float* data = nullptr;
        int frames = 0;
        int channels = 1;
        // Clip frames per output frame at pitch 1.
        double rate = 1.0;
        double position = 0.0;
        float volume = 1.0f;
        float gainScale = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        int priority = 128;
        uint64_t owner = 0;
        uint32_t serial = 0;
        bool loop = false;
        bool paused = false;
        bool active = false;
    };
    Voice* Find(VoiceId aVoice);
    const Voice* Find(VoiceId aVoice) const;
    int PickVoice(int aPriority);
    static void Mix(Voice& aVoice, float* aOut, int aFrames);

    std::vector<Voice> _voices;
    int _outputFrequency;
    float _masterVolume = 1.0f;
    bool _muted = false;
    int64_t _stolen = 0;
    int64_t _dropped = 0;
};

}  // namespace platform
