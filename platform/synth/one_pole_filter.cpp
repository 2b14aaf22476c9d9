/*
 * Smooths a signal by moving a stored value part of the way towards each input; the high-pass is
 * what that leaves over.
 */
#include "platform/synth/one_pole_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {

void OnePoleFilter::SetCutoff(float aCutoff, float aSampleRate) {
    float cutoff = std::clamp(aCutoff, 1.0f, aSampleRate * 0.49f);
    // 1000 Hz at 48000 Hz gives about 0.123.
    _coefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / aSampleRate);
}

float OnePoleFilter::Process(float aInput) {
    _state += _coefficient * (aInput - _state);
    return _mode == Mode::LowPass ? _state : aInput - _state;
}

}  // namespace platform::synth
