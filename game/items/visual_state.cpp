/*
 * Maps a health value to a damage stage and reports objects that have too few stages. Awake finds
 * the effect and sound presets among the object and its children.
 */
#include "game/items/visual_state.h"

#include <cmath>

#include "framework/utils/a.h"
#include "game/effects/effect_preset.h"
#include "game/effects/sound_preset.h"
#include "platform/core/game_object.h"

namespace quarrow {

void VisualState::Awake() {
    _effects = gameObject()->GetComponentInChildren<EffectPreset>(true);
    _sounds = gameObject()->GetComponentInChildren<SoundPreset>(true);
}

int VisualState::StageFor(float aValue, float aTotal, int aStages) {
    if (aValue <= 0.0f || aStages <= 0 || aTotal <= 0.0f) return 0;
    // With total 3 and 4 stages, health 2 gives floor(2.67) = 2 and health 1 gives floor(1.33) =
    // 1. Full health gives 4, one past the end, which the next line brings back to 3.
    int k = static_cast<int>(std::floor(aValue / aTotal * static_cast<float>(aStages)));
    if (k >= aStages) k = aStages - 1;
    if (k < 0) k = 0;
    return k;
}

bool VisualState::CheckStages(const Health& aHealth) {
    if (_stagesChecked) return false;
    _stagesChecked = true;
    // A health of 2.5 rounds up to 3 and so needs 4 stages.
    const float needed = std::ceil(aHealth.health) + 1.0f;
    if (static_cast<float>(items.size()) >= needed) return false;
    moxwork::utils::A::Warning("The visual state of `" + gameObject()->name() + "` has " +
                                   std::to_string(items.size()) + " stages for a health of " +
                                   std::to_string(static_cast<int>(std::ceil(aHealth.health))) +
                                   " (it needs " + std::to_string(static_cast<int>(needed)) +
                                   "): some hits will not show, and the loot still comes out.",
                               "[VisualState]", this);
    return true;
}

}  // namespace quarrow
