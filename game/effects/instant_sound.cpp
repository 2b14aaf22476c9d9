/*
 * Plays one clip of a list through the object's audio source. Play moves the object, picks an
 * index and hands it to PlayAt, which sets the duration and the playing flag that
 * InstantCountdownSystem reads each frame; Stop then raises the flag that makes that system return
 * the object to its pool.
 */
#include "game/effects/instant_sound.h"

#include <string>

#include "framework/utils/a.h"
#include "framework/utils/mox_random.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
// Sound lists name synthesised clip assets: linking this file keeps their type known to the loader.
#include "platform/audio/synth_clip.h"
#include "platform/core/game_object.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::MoxRandom;

platform::AudioSource* InstantSound::Source() const {
    return _audioSource.Get();
}

void InstantSound::Awake() {
    PooledInstant::Awake();
    _audioSource = GetComponent<platform::AudioSource>();
    A::Assert(!_audioSource, "`" + gameObject()->name() + "` has no AudioSource: it plays nothing.", Sender(),
              this);
    _basePitch = _audioSource ? _audioSource->pitch() : 1.0f;
    _soundIndex = startSoundIndex >= 0 && startSoundIndex < Count() ? startSoundIndex : 0;
}

void InstantSound::Play(const platform::Vector3& aPosition) {
    if (platform::Transform* t = _t.Get()) t->SetPosition(aPosition);
    if (playRandom) {
        PlayRandomSound();
    } else {
        PlayAt(_soundIndex);
        // Moves on even when PlayAt found no clip, so a missing one cannot block the turn; three
        // clips go 0, 1, 2, 0.
        _soundIndex = Next(_soundIndex);
    }
}

void InstantSound::PlayRandomSound() {
    // Both ends can come out (Range rounds), so every clip may play.
    PlayAt(MoxRandom::Range(0, Count() - 1));
}

void InstantSound::PlayAt(int aIndex) {
    if (aIndex < 0 || aIndex >= Count() || _isPlaying) return;
    platform::AudioClip* clip = sounds[static_cast<size_t>(aIndex)].Get();
    if (!clip) {
        A::Warning(
            "Clip " + std::to_string(aIndex) + " of the sound `" + gameObject()->name() + "` is not defined.",
            Sender(), this);
        return;
    }
    platform::AudioSource* source = _audioSource.Get();
    if (!source) return;
    _duration = clip->length();
    source->SetClip(clip);
    // Varied from the pitch read in Awake, not the source's current one, so changes do not add up
    // over reuses: 1.0 with 0.08 stays within 0.92 to 1.08.
    source->SetPitch(_basePitch + MoxRandom::Randomness(pitchRandomness));
    source->Play();
    _isPlaying = true;
}

void InstantSound::Stop() {
    // A repeated Stop must not raise _isStopped again after the system cleared it, or the object
    // could be returned to its pool twice.
    if (!_isPlaying) return;
    if (platform::AudioSource* source = _audioSource.Get()) source->Stop();
    _isPlaying = false;
    _isStopped = true;
    _duration = 0.0f;
}


}  // namespace quarrow
