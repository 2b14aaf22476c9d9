#pragma once
// AudioSource: a component that plays clips.
//
// Play starts the source's clip (restarting it if it was playing), PlayOneShot layers any clip on top
// without interrupting it, Stop and Pause act on everything the source plays. Volume, pitch, pan and
// mute changes apply at once to what is playing. A source with a spatial blend above 0 is attenuated by
// its distance from the audio listener (full level within minDistance, then minDistance / distance,
// no quieter than at maxDistance) and panned to the listener's left or right.
//
// Disabling the source (or its object) stops it. Without an active audio service (a headless run)
// every operation is a silent no-op and isPlaying stays false.
//
// Authored fields: clip (a clip asset's resource path), volume, pitch, loop, mute, playOnAwake,
// panStereo, spatialBlend, minDistance, maxDistance, priority. Authored values outside the ranges the
// setters allow are brought into them before anything plays.

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {

class AudioSource : public Component {
    QUARROW_TYPE(AudioSource, Component)
public:
    static void DeclareFields(Fields<AudioSource>& f) {
        f.Add("clip", &AudioSource::_clip);
        f.Add("volume", &AudioSource::_volume);
        f.Add("pitch", &AudioSource::_pitch);
        f.Add("loop", &AudioSource::_loop);
        f.Add("mute", &AudioSource::_mute);
        f.Add("playOnAwake", &AudioSource::_playOnAwake);
        f.Add("panStereo", &AudioSource::_panStereo);
        f.Add("spatialBlend", &AudioSource::_spatialBlend);
        f.Add("minDistance", &AudioSource::_minDistance);
        f.Add("maxDistance", &AudioSource::_maxDistance);
        f.Add("priority", &AudioSource::_priority);
    }

    AudioClip* clip() const { return _clip.Get(); }
    void SetClip(AudioClip* aClip);

    // 0..1.
    float volume() const { return _volume; }
    void SetVolume(float aVolume);
    // 0..4; 1 plays the clip as recorded.
    float pitch() const { return _pitch; }
    void SetPitch(float aPitch);
    bool loop() const { return _loop; }
    void SetLoop(bool aLoop);
    bool mute() const { return _mute; }
    void SetMute(bool aMute);
    // -1 left .. 1 right.
    float panStereo() const { return _panStereo; }
    void SetPanStereo(float aPan);
    // 0 plays flat (2D), 1 fully by position (3D).
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float aBlend);
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float aDistance);
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float aDistance);
    // 0 most important .. 256 least; decides which sound gives way when every voice is busy.
    int priority() const { return _priority; }
    void SetPriority(int aPriority);
    // Plays the clip whenever the source becomes enabled. Off by default: pooled sounds start by code.
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool aPlay) { _playOnAwake = aPlay; }

    // Starts the clip from the beginning (a missing clip is reported and nothing plays).
    void Play();
    // Plays aClip once at volume × aVolumeScale, alongside whatever the source already plays.
    void PlayOneShot(AudioClip* aClip, float aVolumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // True while anything the source started is playing and not paused.
    bool isPlaying() const;
    // Seconds into the clip started by Play (0 when it is not playing).
    float time() const;
    void SetTime(float aSeconds);

    // The per-frame update of the audio service: follows every enabled spatial source that plays.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFreeing() override;

private:
    uint64_t OwnerKey() const { return (uint64_t(HandleGeneration()) << 32) | HandleIndex(); }
    // Brings fields set without the setters (authored data) into the setters' ranges.
    void Sanitize();
    VoiceSettings Levels() const;
    void PushLevels();
    // Pauses or resumes everything the source plays.
    void SetPaused(bool aPaused);
    void Register();
    void Unregister();

    Ref<AudioClip> _clip;
    VoiceId _voice;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _panStereo = 0.0f;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    int _priority = 128;
    int _registryIndex = -1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    // Something was started since the last Stop (cheap test before asking the mixer).
    bool _started = false;
};

}  // namespace platform
