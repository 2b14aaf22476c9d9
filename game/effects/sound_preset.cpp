#include "game/effects/sound_preset.h"

#include "framework/pools/mox_poolable.h"
#include "game/effects/instant_sound.h"
#include "game/effects/take_from_pool.h"
#include "platform/core/game_object.h"

namespace quarrow {

std::optional<std::string_view> SoundPreset::Get(SoundId aId) const {
    for (const SoundItem& item : sounds) {
        if (item.kind == aId) return item.template_.name();
    }
    return std::nullopt;
}

InstantSound* SoundPreset::Make(SoundId aId, const platform::Vector3& aPosition) {
    const std::optional<std::string_view> name = Get(aId);
    if (!name) return nullptr;
    // Taking it from the pool registers its entity with the engine (the sound's pool hook).
    InstantSound* sound = TakeFromPool<InstantSound>(*name, "[SoundPreset]");
    if (!sound) return nullptr;
    sound->Play(aPosition);
    if (!sound->IsPlaying()) {
        // No clip to play (reported by the sound): nobody would ever stop it, so it goes back now
        // rather than stay out of its pool for good.
        if (moxwork::pools::MoxPoolable* poolable = sound->Poolable()) poolable->ReturnToPool();
        return nullptr;
    }
    return sound;
}

InstantSound* SoundPreset::Make(SoundId aId) {
    return Make(aId, transform()->position());
}

}  // namespace quarrow
