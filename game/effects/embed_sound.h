#pragma once
// EmbedSound: plays the audio source on its own object at a slightly varied pitch, for objects that
// carry their own sound (not pooled). Authored animations and controls call PlaySound; on an animated
// object, a clip event named "PlaySound" plays it too.
//
//   { "type": "AudioSource", "clip": "Sounds/Clips/snd_click" }, { "type": "EmbedSound" }

#include "platform/animation/animation_event_receiver.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}

namespace quarrow {

class EmbedSound : public platform::Component, public platform::IAnimationEventReceiver {
    QUARROW_TYPE(EmbedSound, platform::Component)
public:
    float pitch = 1.0f;
    // The most the pitch strays either way.
    float pitchRandomness = 0.1f;

    static void DeclareFields(platform::Fields<EmbedSound>& f) {
        f.Add("pitch", &EmbedSound::pitch);
        f.Add("pitchRandomness", &EmbedSound::pitchRandomness);
    }

    void PlaySound();
    void OnAnimationEvent(const platform::AnimationEventInfo& aEvent) override {
        if (aEvent.name == "PlaySound") PlaySound();
    }

    void Awake() override;

private:
    platform::Ref<platform::Transform> _t;
    platform::Ref<platform::AudioSource> _source;
};

}  // namespace quarrow
