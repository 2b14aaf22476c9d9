#pragma once
// Measurements on rendered signals shared by the synth tests.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "platform/synth/clip.h"
#include "platform/synth/mixing.h"

namespace quarrow::test {

// Crossings from negative to non-negative: one per cycle of a periodic signal.
inline int UpwardZeroCrossings(std::span<const float> aSamples) {
    int n = 0;
    for (size_t i = 1; i < aSamples.size(); ++i)
        n += (aSamples[i - 1] < 0.0f && aSamples[i] >= 0.0f) ? 1 : 0;
    return n;
}

inline std::vector<float> Sine(float aHz, float aSeconds, int aRate = platform::synth::kSampleRate) {
    std::vector<float> out(static_cast<size_t>(aSeconds * static_cast<float>(aRate)));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * aHz * static_cast<double>(i) / aRate));
    }
    return out;
}

// Peak level of the second half (past the filter's settling), in dB relative to a unit sine.
inline float SteadyGainDb(std::span<const float> aOutput) {
    const float peak = platform::synth::Peak(aOutput.subspan(aOutput.size() / 2));
    return 20.0f * std::log10(std::max(peak, 1e-12f));
}

}  // namespace quarrow::test
