#include "platform/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {

namespace {
// The PolyBLEP residual around a step at phase 0 (aPhase in 0..1, aStep = frequency / rate).
double PolyBlep(double aPhase, double aStep) {
    if (aStep <= 0.0) return 0.0;
    if (aPhase < aStep) {
        double t = aPhase / aStep;
        return t + t - t * t - 1.0;
    }
    if (aPhase > 1.0 - aStep) {
        double t = (aPhase - 1.0) / aStep;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double aPhase) {
    return aPhase - std::floor(aPhase);
}
}  // namespace

Oscillator::Oscillator(Waveform aWaveform, uint32_t aSeed, float aPulseWidth, int aSampleRate)
    : _waveform(aWaveform),
      _pulseWidth(std::clamp(aPulseWidth, 0.01f, 0.99f)),
      _sampleRate(aSampleRate > 0 ? aSampleRate : kSampleRate),
      _noise(aSeed) {}

float Oscillator::WhiteNoise() {
    // 24 random bits to [-1, 1).
    return static_cast<float>(_noise() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Oscillator::Next(float aFrequency) {
    const double step = std::clamp(static_cast<double>(aFrequency), 0.0, _sampleRate * 0.5) / _sampleRate;
    const double p = _phase;
    double out = 0.0;
    switch (_waveform) {
        case Waveform::Sine:
            out = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Waveform::Square: {
            const double w = _pulseWidth;
            out = p < w ? 1.0 : -1.0;
            out += PolyBlep(p, step);
            out -= PolyBlep(Wrap(p + 1.0 - w), step);
            break;
        }
        case Waveform::Saw: {
            // Shifted half a cycle so it starts at 0 and rises; the drop sits at phase 0.5.
            const double q = Wrap(p + 0.5);
            out = 2.0 * q - 1.0 - PolyBlep(q, step);
            break;
        }
        case Waveform::Triangle:
            out = p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
            break;
        case Waveform::Noise:
            out = WhiteNoise();
            break;
        case Waveform::BrownNoise:
            // A leaky integral of white noise; the scale brings its level near white noise's.
            _brown = (_brown + 0.02f * WhiteNoise()) * 0.997f;
            out = std::clamp(_brown * 3.5f, -1.0f, 1.0f);
            break;
        case Waveform::Impulse:
            out = _impulseDone ? 0.0 : 1.0;
            _impulseDone = true;
            break;
    }
    _phase = Wrap(p + step);
    return static_cast<float>(out);
}

}  // namespace platform::synth
