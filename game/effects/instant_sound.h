#pragma once
// InstantSound: a pooled one-shot sound that plays one of its clips at a position, through the audio
// source on its object. A clip is picked at random (playRandom) or in turn; the pitch varies by up to
// pitchRandomness either way around the source's own. It lasts the clip's length, then its system
// (InstantSoundSystem) stops it and returns it to its pool.
//
//   { "name": "snd_pickup", "components": [
//       { "type": "MoxPoolable" }, { "type": "MoxEntity" }, { "type": "AudioSource" },
//       { "type": "InstantSound", "pitchRandomness": 0.08,
//         "sounds": ["Sounds/Clips/snd_pickup_094", "Sounds/Clips/snd_pickup_100", ...] } ] }

#include <vector>

#include "game/effects/pooled_instant.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/fields.h"

namespace platform {
class AudioSource;
}

namespace quarrow {

class InstantSound : public PooledInstant {
    QUARROW_TYPE(InstantSound, PooledInstant)
public:
    bool playRandom = true;
    // The first clip in sequential mode.
    int startSoundIndex = 0;
    // The most the pitch strays either way.
    float pitchRandomness = 0.0f;
    std::vector<platform::Ref<platform::AudioClip>> sounds;

    static void DeclareFields(platform::Fields<InstantSound>& f) {
        f.Add("playRandom", &InstantSound::playRandom);
        f.Add("startSoundIndex", &InstantSound::startSoundIndex);
        f.Add("pitchRandomness", &InstantSound::pitchRandomness);
        f.Add("sounds", &InstantSound::sounds);
    }

    // Moves to aPosition (world) and plays a random clip, or the next one in turn.
    void Play(const platform::Vector3& aPosition);
    void PlayRandomSound();
    // Plays clip aIndex; ignored for an index out of range or while playing. A missing clip is
    // reported and nothing plays.
    void PlayAt(int aIndex);
    void Stop() override;

    // The number of clips.
    int Count() const { return static_cast<int>(sounds.size()); }
    // The clip played next in sequential mode.
    int SoundIndex() const { return _soundIndex; }
    platform::AudioSource* Source() const;

    void Awake() override;

protected:
    const char* Sender() const override { return "[InstantSound]"; }

private:
    int Next(int aIndex) const { return aIndex + 1 >= Count() ? 0 : aIndex + 1; }

    platform::Ref<platform::AudioSource> _audioSource;
    float _basePitch = 1.0f;
    int _soundIndex = 0;
};

}  // namespace quarrow
