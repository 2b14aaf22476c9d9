/*
 * Filters a signal with a second-order recursion: Set derives the coefficients and Process applies
 * them to the last two inputs and outputs, which Set leaves untouched so that a sweep continues
 * without a break.
 */
#include "platform/synth/biquad_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {

void BiquadFilter::Set(float aFrequency, float aQ, float aSampleRate) {
    const double f = std::clamp(aFrequency, 10.0f, aSampleRate * 0.45f);
    const double q = std::clamp(aQ, 0.1f, 30.0f);
    const double w0 = 2.0 * std::numbers::pi * f / aSampleRate;
    const double cosw = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (_mode) {
        case Mode::BandPass:
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            break;
        case Mode::LowPass:
            b0 = (1.0 - cosw) * 0.5, b1 = 1.0 - cosw, b2 = (1.0 - cosw) * 0.5;
            break;
        case Mode::HighPass:
            b0 = (1.0 + cosw) * 0.5, b1 = -(1.0 + cosw), b2 = (1.0 + cosw) * 0.5;
            break;
    }
    // Every coefficient is divided by a0, so Process needs no division of its own.
    const double a0 = 1.0 + alpha;
    _b0 = static_cast<float>(b0 / a0);
    _b1 = static_cast<float>(b1 / a0);
    _b2 = static_cast<float>(b2 / a0);
    _a1 = static_cast<float>(-2.0 * cosw / a0);
    _a2 = static_cast<float>((1.0 - alpha) / a0);
}

float BiquadFilter::Process(float aInput) {
    float y = _b0 * aInput + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older sample moves first; otherwise both slots would end up holding the newest input.
    _x2 = _x1;
    _x1 = aInput;
    _y2 = _y1;
    _y1 = y;
    return y;
}

void BiquadFilter::Reset() {
    _x1 = _x2 = _y1 = _y2 = 0.0f;
}

}  // namespace platform::synth
