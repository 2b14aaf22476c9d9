/*
 * Finds the object's audio source once in Awake and plays it on request with a freshly drawn
 * pitch.
 */
#include "game/effects/embed_sound.h"

#include "framework/utils/a.h"
#include "framework/utils/mox_random.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace quarrow {

using moxwork::utils::A;
using moxwork::utils::MoxRandom;

void EmbedSound::Awake() {
    _t = transform();
    _source = GetComponent<platform::AudioSource>();
    // The condition passed is the failure itself; PlaySound then does nothing without a source.
    A::Assert(!_source, "`" + gameObject()->name() + "` has no AudioSource to play.", "[EmbedSound]", this);
}

void EmbedSound::PlaySound() {
    platform::AudioSource* source = _source.Get();
    if (!source) return;
    // With the defaults, 1.0 and 0.1, the pitch lands between 0.9 and 1.1.
    source->SetPitch(pitch + MoxRandom::Randomness(pitchRandomness));
    source->Play();
}

}  // namespace quarrow
