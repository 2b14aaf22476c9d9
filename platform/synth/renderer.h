#pragma once
// Rendering recipes to clips.
//
// Each layer runs its own oscillator (noise seeded from the recipe's seed and the layer's place),
// filter and envelope into a mix; the master filter runs over the mix; the ends get a short fade; the
// whole is normalised to the recipe's peak. The same recipe and pitch give the same samples, bit for
// bit.

#include <array>
#include <span>
#include <vector>

#include "platform/synth/clip.h"

namespace platform::synth {

struct Recipe;

// The three pitches a pooled sound's clips are rendered at (its random clip choice varies the pitch).
inline constexpr std::array<float, 3> kPitchVariants = {0.94f, 1.0f, 1.06f};

// aPitch scales every frequency, oscillators and filters alike; timing stays, so every variant keeps
// the recipe's duration.
Clip Render(const Recipe& aRecipe, float aPitch = 1.0f, int aSampleRate = kSampleRate);
std::vector<Clip> RenderVariants(const Recipe& aRecipe, std::span<const float> aPitches = kPitchVariants);

}  // namespace platform::synth
