#pragma once
// A named sound as data: its layers, an optional filter over the whole mix, its length, its loudness
// and the seed of its noise. Render() turns it into a clip.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/synth/filter.h"
#include "platform/synth/layer.h"

namespace platform::synth {

struct Recipe {
    std::string name;
    // Seconds; the clip is exactly this long (layers running past it are cut and faded).
    float duration = 0.2f;
    // The clip is normalised so its loudest sample sits here (dBFS, at most 0).
    float peakDb = -4.0f;
    uint32_t seed = 1;
    std::vector<Layer> layers{};
    FilterSpec master{};

    bool operator==(const Recipe&) const = default;
};

}  // namespace platform::synth
