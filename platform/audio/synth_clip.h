#pragma once
// SynthClip: an audio clip rendered once, when it loads, from one of the game's sound recipes, so that
// sounds are authored as data like everything else:
//
//   // assets/Sounds/Clips/snd_coin.asset.json
//   { "type": "SynthClip", "recipe": "snd_coin", "pitch": 1.0 }
//
// Sources and sound lists name it by resource path ("Sounds/Clips/snd_coin") wherever an AudioClip is
// expected. An unknown recipe or an unusable pitch is logged and leaves the clip empty (it then plays
// nothing).

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/fields.h"

namespace platform {

class SynthClip final : public AudioClip {
    QUARROW_TYPE(SynthClip, AudioClip)
public:
    // Pitches a recipe may be rendered at.
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    // The recipe's name in the game's set ("snd_hit_wood").
    std::string recipe;
    // Scales every frequency; the length stays the recipe's.
    float pitch = 1.0f;

    static void DeclareFields(Fields<SynthClip>& f) {
        f.Add("recipe", &SynthClip::recipe);
        f.Add("pitch", &SynthClip::pitch);
    }

    // Renders the recipe into the clip's samples; false (logged, the clip left as it was) when the
    // recipe is unknown or the pitch is outside kMinPitch..kMaxPitch.
    bool Render();

    void OnLoaded() override;
};

}  // namespace platform
