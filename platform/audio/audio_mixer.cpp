/*
 * Plays clips on a fixed array of voices and sums them into interleaved stereo. Play picks a slot,
 * fills it from the clip and hands out an index plus serial; later calls by id go through Find,
 * which rejects ids whose serial no longer matches, while calls by owner scan the whole array.
 * Render lets Mix add the running voices to a zeroed buffer, then applies the master level. A
 * voice ends when its active flag is cleared, which frees its slot for reuse.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace platform {
namespace {
// Serial numbers are unique across every mixer of the process, so an id kept from a mixer that has
// since been replaced never names a voice of the new one.
uint32_t gNextSerial = 1;

// NaN would pass through std::clamp and end up in the play position, which Mix turns into an array
// index, so a value that is not finite becomes normal speed.
float ClampPitch(float aPitch) {
    return std::isfinite(aPitch) ? std::clamp(aPitch, 0.0f, AudioMixer::kMaxPitch) : 1.0f;
}
float ClampUnit(float aValue, float aLow) {
    return std::isfinite(aValue) ? std::clamp(aValue, aLow, 1.0f) : 0.0f;
}
}  // namespace

AudioMixer::AudioMixer(int aVoices, int aOutputFrequency)
    : _voices(static_cast<size_t>(std::max(aVoices, 1))), _outputFrequency(std::max(aOutputFrequency, 1)) {}

AudioMixer::Voice* AudioMixer::Find(VoiceId aVoice) {
    if (!aVoice || aVoice.index >= _voices.size()) return nullptr;
    Voice& v = _voices[aVoice.index];
    // Slots are reused, so the index alone is not enough: an id with serial 7 finds nothing once
    // the slot holds serial 9.
    return (v.active && v.serial == aVoice.serial) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId aVoice) const {
    return const_cast<AudioMixer*>(this)->Find(aVoice);
}

// Returns the first free slot, or else the least important voice that is not more important than
// aPriority, or -1. With voices at 100, 128 and 200, a newcomer at 128 takes the one at 200; if
// all were at 100 it would get -1. Paused voices can be taken too.
int AudioMixer::PickVoice(int aPriority) {
    int best = -1;
    for (size_t i = 0; i < _voices.size(); ++i) {
        const Voice& v = _voices[i];
        if (!v.active) return static_cast<int>(i);
        if (v.priority < aPriority) continue;  // more important than the newcomer
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Voice& b = _voices[static_cast<size_t>(best)];
        if (v.priority > b.priority || (v.priority == b.priority && v.serial < b.serial))
            best = static_cast<int>(i);
    }
    if (best >= 0) ++_stolen;
    return best;
}

VoiceId AudioMixer::Play(const AudioClip& aClip, const VoiceSettings& aSettings) {
    if (aClip.samples() <= 0) return {};
    const int priority = std::clamp(aSettings.priority, 0, 256);
    const int index = PickVoice(priority);
    if (index < 0) {
        ++_dropped;
        return {};
    }
    Voice& v = _voices[static_cast<size_t>(index)];
    v = Voice{};
    v.clip = &aClip;
    v.data = aClip.data();
    v.frames = aClip.samples();
    v.channels = aClip.channels();
    // A 22050 Hz clip on a 44100 Hz output advances 0.5 clip frames per output frame.
    v.rate = static_cast<double>(aClip.frequency()) / static_cast<double>(_outputFrequency);
    v.position = std::clamp(aSettings.startSeconds * aClip.frequency(), 0.0, static_cast<double>(v.frames));
    v.volume = ClampUnit(aSettings.volume, 0.0f);
    v.gainScale = std::isfinite(aSettings.gainScale) ? std::max(aSettings.gainScale, 0.0f) : 0.0f;
    v.pitch = ClampPitch(aSettings.pitch);
    v.pan = ClampUnit(aSettings.pan, -1.0f);
    v.priority = priority;
    v.owner = aSettings.owner;
    v.loop = aSettings.loop;
    v.paused = aSettings.paused;
    // A start at or past the end gives a position equal to frames, so the voice stays inactive and
    // the caller gets an empty id.
    v.active = v.position < v.frames;
    v.serial = gNextSerial++;
    // Serial 0 marks an empty id, so the counter skips it when it wraps.
    if (gNextSerial == 0) gNextSerial = 1;
    return v.active ? VoiceId{static_cast<uint32_t>(index), v.serial} : VoiceId{};
}

void AudioMixer::Stop(VoiceId aVoice) {
    if (Voice* v = Find(aVoice)) v->active = false;
}

void AudioMixer::StopOwner(uint64_t aOwner) {
    for (Voice& v : _voices) {
        if (v.owner == aOwner) v.active = false;
    }
}

void AudioMixer::StopClip(const AudioClip* aClip) {
    for (Voice& v : _voices) {
        // Inactive voices are matched as well, so no slot keeps a pointer to a clip that is about
        // to go.
        if (v.clip == aClip) {
            v.active = false;
            v.clip = nullptr;
            v.data = nullptr;
        }
    }
}

void AudioMixer::StopAll() {
    for (Voice& v : _voices)
        v.active = false;
}

void AudioMixer::SetPaused(VoiceId aVoice, bool aPaused) {
    if (Voice* v = Find(aVoice)) v->paused = aPaused;
}

void AudioMixer::SetOwnerPaused(uint64_t aOwner, bool aPaused) {
    for (Voice& v : _voices) {
        if (v.active && v.owner == aOwner) v.paused = aPaused;
    }
}

void AudioMixer::SetOwnerLevels(uint64_t aOwner, float aVolume, float aPitch, float aPan) {
    for (Voice& v : _voices) {
        if (!v.active || v.owner != aOwner) continue;
        v.volume = ClampUnit(aVolume, 0.0f);
        v.pitch = ClampPitch(aPitch);
        v.pan = ClampUnit(aPan, -1.0f);
    }
}

void AudioMixer::SetLoop(VoiceId aVoice, bool aLoop) {
    if (Voice* v = Find(aVoice)) v->loop = aLoop;
}

void AudioMixer::Seek(VoiceId aVoice, double aSeconds) {
    Voice* v = Find(aVoice);
    if (!v || !std::isfinite(aSeconds)) return;
    const double frames = static_cast<double>(v->frames);
    // rate * _outputFrequency is the clip's own frequency, so this turns seconds into clip frames.
    // The upper limit is the largest double below frames, because Mix reads the frame at the
    // position before it checks for the end.
    v->position = std::clamp(aSeconds * v->rate * _outputFrequency, 0.0, std::nextafter(frames, 0.0));
}

bool AudioMixer::IsPaused(VoiceId aVoice) const {
    const Voice* v = Find(aVoice);
    return v && v->paused;
}

double AudioMixer::PositionSeconds(VoiceId aVoice) const {
    const Voice* v = Find(aVoice);
    return v ? v->position / (v->rate * _outputFrequency) : 0.0;
}

bool AudioMixer::IsOwnerPlaying(uint64_t aOwner) const {
    for (const Voice& v : _voices) {
        if (v.active && !v.paused && v.owner == aOwner) return true;
    }
    return false;
}

int AudioMixer::OwnerVoiceCount(uint64_t aOwner) const {
    int n = 0;
    for (const Voice& v : _voices) {
        if (v.active && v.owner == aOwner) ++n;
    }
    return n;
}

int AudioMixer::ActiveCount() const {
    int n = 0;
    for (const Voice& v : _voices) {
        if (v.active) ++n;
    }
    return n;
}

void AudioMixer::SetMasterVolume(float aVolume) {
    _masterVolume = ClampUnit(aVolume, 0.0f);
}

void AudioMixer::Mix(Voice& aVoice, float* aOut, int aFrames) {
    Voice& v = aVoice;
    const double step = v.rate * static_cast<double>(v.pitch);
    const float gain = v.volume * v.gainScale;
    // A balance control: the centre keeps both sides at full level.
    const float gainLeft = gain * (v.pan > 0.0f ? 1.0f - v.pan : 1.0f);
    const float gainRight = gain * (v.pan < 0.0f ? 1.0f + v.pan : 1.0f);
    const double frames = static_cast<double>(v.frames);
    const float* d = v.data;
    const int ch = v.channels;
    for (int i = 0; i < aFrames; ++i) {
        const int i0 = static_cast<int>(v.position);
        // Linear interpolation: position 3.25 gives three quarters of frame 3 and one quarter of
        // frame 4.
        const float frac = static_cast<float>(v.position - i0);
        // The frame after the last one: the first again when looping, else the last held.
        const int i1 = i0 + 1 < v.frames ? i0 + 1 : (v.loop ? 0 : i0);
        float left, right;
        if (ch == 1) {
            const float s0 = d[i0];
            left = right = s0 + (d[i1] - s0) * frac;
        } else {
            const float l0 = d[2 * i0], r0 = d[2 * i0 + 1];
            left = l0 + (d[2 * i1] - l0) * frac;
            right = r0 + (d[2 * i1 + 1] - r0) * frac;
        }
        aOut[2 * i] += left * gainLeft;
        aOut[2 * i + 1] += right * gainRight;
        v.position += step;
        if (v.position >= frames) {
            if (!v.loop) {
                v.active = false;
                return;
            }
            // fmod rather than one subtraction, since a step can be longer than a very short clip.
            // It keeps the overshoot, so 10.5 in a 10-frame clip continues at 0.5.
            v.position = std::fmod(v.position, frames);
        }
    }
}

void AudioMixer::Render(float* aOut, int aFrames) {
    if (aFrames <= 0) return;
    std::fill(aOut, aOut + 2 * static_cast<size_t>(aFrames), 0.0f);
    for (Voice& v : _voices) {
        if (v.active && !v.paused && v.data) Mix(v, aOut, aFrames);
    }
    const float gain = _muted ? 0.0f : _masterVolume;
    // Limiting after the master gain lets a loud sum fit: two samples of 0.8 add up to 1.6, which
    // a master volume of 0.5 brings to 0.8.
    for (size_t i = 0; i < 2 * static_cast<size_t>(aFrames); ++i)
        aOut[i] = std::clamp(aOut[i] * gain, -1.0f, 1.0f);
}

}  // namespace platform
