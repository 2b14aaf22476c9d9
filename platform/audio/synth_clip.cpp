/*
 * Synthesises a clip's samples at load time: OnLoaded calls Render, which looks up the recipe and
 * checks the pitch before it renders, so a refusal never reaches SetData.
 */
#include "platform/audio/synth_clip.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/synth/game_recipes.h"
#include "platform/synth/renderer.h"

namespace platform {

bool SynthClip::Render() {
    const std::string what = "[Audio] synth clip '" + (path().empty() ? name() : path()) + "': ";
    const synth::Recipe* found = synth::FindGameRecipe(recipe);
    if (!found) {
        log::Error(what + "no sound recipe named '" + recipe + "'; the clip stays silent", this);
        return false;
    }
    // NaN fails both range comparisons, so only the isfinite test refuses it.
    if (!std::isfinite(pitch) || pitch < kMinPitch || pitch > kMaxPitch) {
        log::Error(what + "pitch " + std::to_string(pitch) + " is outside 0.25..4; the clip stays silent",
                   this);
        return false;
    }
    const synth::Clip rendered = synth::Render(*found, pitch);
    return SetData(rendered.samples(), 1, rendered.sampleRate());
}

void SynthClip::OnLoaded() {
    Render();
}

}  // namespace platform
