#pragma once
// The game's sounds as recipes, named as the sound pools name their clips ("snd_hit_wood", ...).
//
// Hits, breaks and the pick-up are what the presets play (Hit, StateChanged, Pickup); coin, pop,
// whoosh, build, click, level complete and fail are for the optional UI hooks. Every clip peaks at
// −4 dBFS except the click (−10). They are data: an asset may replace any of them.

#include <string_view>
#include <vector>

#include "platform/synth/recipe.h"

namespace platform::synth {

const std::vector<Recipe>& GameRecipes();
// Null for an unknown name.
const Recipe* FindGameRecipe(std::string_view aName);

}  // namespace platform::synth
