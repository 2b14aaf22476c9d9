/*
 * Turns a component's fields into mixer voices. Play and PlayOneShot clean the fields with
 * Sanitize, work out volume, pitch and pan in Levels and start a voice tagged with the source's
 * owner key; a setter then pushes fresh levels to the voices under that key. Two pieces of state
 * steer the rest: _voice is the clip begun by Play, _started says that the mixer may still hold
 * something of this source. Enabled sources sit in a shared registry, which UpdateAll walks to
 * follow moving sources and listeners, so a source must leave it before it is freed.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_service.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace platform {
namespace {
// Enabled sources; plain pointers, dropped before a source is freed.
std::vector<AudioSource*>& Registry() {
    // Allocated once and not deleted, so a source freed during static destruction can still
    // unregister.
    static std::vector<AudioSource*>* registry = [] {
        auto* r = new std::vector<AudioSource*>();
        r->reserve(256);
        return r;
    }();
    return *registry;
}

// A missing service and an inactive one both come back as null, so callers need one test.
AudioService* Service() {
    AudioService* s = AudioService::Current();
    return (s && s->active()) ? s : nullptr;
}

float Finite(float aValue, float aFallback) {
    return std::isfinite(aValue) ? aValue : aFallback;
}
}  // namespace

// Finite has to run before the clamp: std::clamp hands NaN back unchanged. A NaN volume becomes 0
// (silent), a NaN pitch 1, an infinite maxDistance 500.
void AudioSource::Sanitize() {
    _volume = std::clamp(Finite(_volume, 0.0f), 0.0f, 1.0f);
    _pitch = std::clamp(Finite(_pitch, 1.0f), 0.0f, AudioMixer::kMaxPitch);
    _panStereo = std::clamp(Finite(_panStereo, 0.0f), -1.0f, 1.0f);
    _spatialBlend = std::clamp(Finite(_spatialBlend, 0.0f), 0.0f, 1.0f);
    _minDistance = std::max(Finite(_minDistance, 1.0f), 0.0f);
    _maxDistance = std::max(Finite(_maxDistance, 500.0f), 0.0f);
    _priority = std::clamp(_priority, 0, 256);
}

VoiceSettings AudioSource::Levels() const {
    VoiceSettings v;
    v.volume = _mute ? 0.0f : _volume;
    v.pitch = _pitch;
    v.pan = _panStereo;
    v.priority = _priority;
    v.owner = OwnerKey();
    // Without a blend or a listener the flat levels go out as they are.
    const AudioListener* listener = _spatialBlend > 0.0f ? AudioListener::current() : nullptr;
    if (listener) {
        const Vector3 offset = transform()->position() - listener->transform()->position();
        const float distance = glm::length(offset);
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires; a maxDistance under minDistance acts as minDistance.
        const float clamped = std::clamp(distance, _minDistance, std::max(_minDistance, _maxDistance));
        // With minDistance 1 and maxDistance 500, a distance of 4 gives 0.25 and 1000 gives 1 /
        // 500. A clamped distance of 0, possible when minDistance is 0, would divide 0 by 0.
        const float attenuation = clamped > 0.0f ? _minDistance / clamped : 1.0f;
        // Almost on top of the listener there is no usable direction, so the sound is centred
        // instead of dividing by about 0.
        const float side =
            distance > 1e-4f ? glm::dot(offset / distance, listener->transform()->right()) : 0.0f;
        // Blends from flat to positional: attenuation 0.25 at blend 0.5 scales the volume by 1 -
        // 0.75 * 0.5 = 0.625. Pan moves towards side in the same way.
        v.volume *= 1.0f + (attenuation - 1.0f) * _spatialBlend;
        v.pan += (std::clamp(side, -1.0f, 1.0f) - v.pan) * _spatialBlend;
    }
    return v;
}

void AudioSource::PushLevels() {
    if (!_started) return;
    AudioService* s = Service();
    if (!s) return;
    const VoiceSettings v = Levels();
    s->WithMixer([&](AudioMixer& aMixer) {
        aMixer.SetOwnerLevels(v.owner, v.volume, v.pitch, v.pan);
        // Once the mixer holds no voice of this source, clearing the flag lets later pushes return
        // early.
        if (aMixer.OwnerVoiceCount(v.owner) == 0) _started = false;
    });
}

void AudioSource::SetClip(AudioClip* aClip) {
    // A voice already playing keeps going; the new clip is used from the next Play.
    _clip = aClip;
}

void AudioSource::SetVolume(float aVolume) {
    // Stored raw, then clamped by Sanitize, which must come before the push: 1.5 is sent as 1.
    _volume = aVolume;
    Sanitize();
    PushLevels();
}

void AudioSource::SetPitch(float aPitch) {
    _pitch = aPitch;
    Sanitize();
    PushLevels();
}

void AudioSource::SetLoop(bool aLoop) {
    _loop = aLoop;
    // Reaches only the voice begun by Play; one-shots are left alone.
    if (AudioService* s = Service(); s && _voice)
        s->WithMixer([&](AudioMixer& aMixer) { aMixer.SetLoop(_voice, aLoop); });
}

void AudioSource::SetMute(bool aMute) {
    _mute = aMute;
    PushLevels();
}

void AudioSource::SetPanStereo(float aPan) {
    _panStereo = aPan;
    Sanitize();
    PushLevels();
}

void AudioSource::SetSpatialBlend(float aBlend) {
    _spatialBlend = aBlend;
    Sanitize();
    PushLevels();
}

void AudioSource::SetMinDistance(float aDistance) {
    _minDistance = aDistance;
    Sanitize();
    PushLevels();
}

void AudioSource::SetMaxDistance(float aDistance) {
    _maxDistance = aDistance;
    Sanitize();
    PushLevels();
}

void AudioSource::SetPriority(int aPriority) {
    _priority = aPriority;
    // No push here: SetOwnerLevels takes no priority, so the new value counts from the next voice
    // started.
    Sanitize();
}

void AudioSource::Play() {
    AudioService* s = Service();
    if (!s) return;
    AudioClip* c = _clip.Get();
    if (!c) {
        log::Warning("[Audio] the audio source has no clip to play", this);
        return;
    }
    Sanitize();
    VoiceSettings v = Levels();
    v.loop = _loop;
    s->WithMixer([&](AudioMixer& aMixer) {
        // Only the previous Play voice is stopped, so one-shots carry on.
        aMixer.Stop(_voice);
        _voice = aMixer.Play(*c, v);
    });
    // A failed start leaves the flag as it was, since one-shots may still be playing.
    if (_voice) _started = true;
}

void AudioSource::PlayOneShot(AudioClip* aClip, float aVolumeScale) {
    AudioService* s = Service();
    if (!s) return;
    if (!aClip) {
        log::Warning("[Audio] PlayOneShot was given no clip", this);
        return;
    }
    Sanitize();
    VoiceSettings v = Levels();
    // Kept apart from volume because later pushes send one volume for the whole owner, without
    // this scale.
    v.gainScale = std::max(Finite(aVolumeScale, 0.0f), 0.0f);
    VoiceId id;
    s->WithMixer([&](AudioMixer& aMixer) { id = aMixer.Play(*aClip, v); });
    if (id) _started = true;
}

void AudioSource::Stop() {
    // Cleared even when nothing is started, so time and SetTime stop referring to the old voice.
    _voice = {};
    if (!_started) return;
    _started = false;
    if (AudioService* s = Service()) {
        const uint64_t owner = OwnerKey();
        s->WithMixer([owner](AudioMixer& aMixer) { aMixer.StopOwner(owner); });
    }
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::UnPause() {
    SetPaused(false);
}

void AudioSource::SetPaused(bool aPaused) {
    if (AudioService* s = Service(); s && _started) {
        const uint64_t owner = OwnerKey();
        s->WithMixer([owner, aPaused](AudioMixer& aMixer) { aMixer.SetOwnerPaused(owner, aPaused); });
    }
}

bool AudioSource::isPlaying() const {
    AudioService* s = Service();
    if (!s || !_started) return false;
    const uint64_t owner = OwnerKey();
    return s->WithMixer([owner](AudioMixer& aMixer) { return aMixer.IsOwnerPlaying(owner); });
}

float AudioSource::time() const {
    AudioService* s = Service();
    // _voice is not cleared when a clip ends by itself, so the mixer can be asked about a finished
    // voice.
    if (!s || !_voice) return 0.0f;
    return static_cast<float>(
        s->WithMixer([this](AudioMixer& aMixer) { return aMixer.PositionSeconds(_voice); }));
}

void AudioSource::SetTime(float aSeconds) {
    AudioService* s = Service();
    if (!s || !_voice) return;
    s->WithMixer([&](AudioMixer& aMixer) { aMixer.Seek(_voice, static_cast<double>(aSeconds)); });
}

void AudioSource::UpdateAll() {
    for (AudioSource* source : Registry()) {
        // Flat sources are skipped because their levels do not depend on position.
        if (source->_started && source->_spatialBlend > 0.0f) source->PushLevels();
    }
}

void AudioSource::Register() {
    if (_registryIndex >= 0) return;
    auto& r = Registry();
    _registryIndex = static_cast<int>(r.size());
    r.push_back(this);
}

void AudioSource::Unregister() {
    if (_registryIndex < 0) return;
    auto& r = Registry();
    // Removal in constant time: the last entry fills the gap, so order is not kept. Removing A
    // from [A, B, C] gives [C, B], with C's index now 0. Our own index is reset last because this
    // source may itself be the last entry.
    AudioSource* last = r.back();
    r[static_cast<size_t>(_registryIndex)] = last;
    last->_registryIndex = _registryIndex;
    r.pop_back();
    _registryIndex = -1;
}

void AudioSource::OnEnable() {
    Sanitize();
    Register();
    // Testing the clip first avoids Play's warning for a source that has none.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Unregister();
}

void AudioSource::OnFreeing() {
    // Harmless after OnDisable: Stop and Unregister both return early when there is nothing left
    // to do.
    Stop();
    Unregister();
}

}  // namespace platform
