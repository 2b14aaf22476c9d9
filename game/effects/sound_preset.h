#pragma once
// SoundPreset: the sounds a scene object can make, as ids mapped to pooled sound templates. Game code
// asks it to make an id at a position; the sound comes from the pool named after the template.
//
//   { "type": "SoundPreset", "sounds": [
//       { "template": "Sounds/snd_hit_wood", "kind": "Hit" },
//       { "template": "Sounds/snd_break_wood", "kind": "StateChanged" } ] }

#include <optional>
#include <string_view>
#include <vector>

#include "game/effects/sound_id.h"
#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace quarrow {

class InstantSound;

struct SoundItem {
    // The pooled sound; its name is the pool's.
    platform::Template template_;
    SoundId kind = SoundId::None;

    static void DeclareFields(platform::Fields<SoundItem>& f) {
        f.Add("template", &SoundItem::template_);
        f.Add("kind", &SoundItem::kind);
    }
};

class SoundPreset : public platform::Component {
    QUARROW_TYPE(SoundPreset, platform::Component)
public:
    std::vector<SoundItem> sounds;

    static void DeclareFields(platform::Fields<SoundPreset>& f) { f.Add("sounds", &SoundPreset::sounds); }

    // The template name of the first item with that id, or nothing.
    std::optional<std::string_view> Get(SoundId aId) const;
    // Plays the sound of that id at aPosition (world) and returns it; null when the id is not mapped,
    // its pool has nothing to give, or the sound could not start (it then goes straight back).
    InstantSound* Make(SoundId aId, const platform::Vector3& aPosition);
    // At the preset's own position.
    InstantSound* Make(SoundId aId);
};

}  // namespace quarrow
