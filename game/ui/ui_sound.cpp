/*
 * Borrows a pooled sound object, plays it at the listener and reports whether it is really
 * playing.
 */
#include "game/ui/ui_sound.h"

#include "framework/pools/mox_pool.h"
#include "framework/pools/mox_poolable.h"
#include "game/effects/instant_sound.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"

namespace quarrow {

bool UiSound::Play(std::string_view aPoolName) {
    // The container is checked before anything is taken, so an unknown or not yet loaded pool ends
    // here quietly.
    if (aPoolName.empty() || !moxwork::pools::MoxPool::GetContainer(aPoolName)) return false;
    platform::GameObject* taken = moxwork::pools::MoxPool::Get(aPoolName);
    if (!taken) return false;
    InstantSound* sound = taken->GetComponent<InstantSound>();
    if (!sound) {
        // The object has already left the pool, so even this failure has to hand it back.
        if (auto* poolable = taken->GetComponent<moxwork::pools::MoxPoolable>()) poolable->ReturnToPool();
        return false;
    }
    const platform::AudioListener* listener = platform::AudioListener::current();
    // Without a listener the sound plays at the world origin.
    sound->Play(listener ? listener->transform()->position() : platform::Vector3(0.0f));
    if (sound->IsPlaying()) return true;
    // Nothing to play (no clip, or no audio device): it goes straight back rather than stay out.
    if (moxwork::pools::MoxPoolable* poolable = sound->Poolable()) poolable->ReturnToPool();
    return false;
}

}  // namespace quarrow
