#pragma once
// EffectPreset: the effects a scene object can show, as ids mapped to pooled effect templates. Game
// code asks it to make an id at a position; the effect comes from the pool named after the template.
//
//   { "type": "EffectPreset", "effects": [
//       { "template": "Effects/fx_hit_wood", "effectId": "Hit" },
//       { "template": "Effects/fx_break_wood", "effectId": "StateChanged" } ] }

#include <optional>
#include <string_view>
#include <vector>

#include "game/effects/effect_id.h"
#include "platform/assets/template.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace quarrow {

struct EffectItem {
    // The pooled effect; its name is the pool's.
    platform::Template template_;
    EffectId effectId = EffectId::None;

    static void DeclareFields(platform::Fields<EffectItem>& f) {
        f.Add("template", &EffectItem::template_);
        f.Add("effectId", &EffectItem::effectId);
    }
};

class EffectPreset : public platform::Component {
    QUARROW_TYPE(EffectPreset, platform::Component)
public:
    std::vector<EffectItem> effects;

    static void DeclareFields(platform::Fields<EffectPreset>& f) { f.Add("effects", &EffectPreset::effects); }

    // The template name of the first item with that id, or nothing.
    std::optional<std::string_view> Get(EffectId aId) const;
    // Plays the effect of that id at aPosition (world); false when the id is not mapped or its pool has
    // nothing to give.
    bool Make(EffectId aId, const platform::Vector3& aPosition);
    // At the preset's own position.
    bool Make(EffectId aId);

    void Awake() override;

private:
    platform::Ref<platform::Transform> _t;
};

}  // namespace quarrow
