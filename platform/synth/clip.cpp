/*
 * Holds rendered samples with their rate, measures them and converts them to 16-bit values.
 */
#include "platform/synth/clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/synth/mixing.h"

namespace platform::synth {

Clip::Clip(std::string aName, std::vector<float> aSamples, int aSampleRate)
    : _name(std::move(aName)),
      _samples(std::move(aSamples)),
      _sampleRate(aSampleRate > 0 ? aSampleRate : kSampleRate) {}

float Clip::Duration() const {
    // The constructor replaces a rate of zero or less, so this never divides by zero.
    return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate);
}

float Clip::Peak() const {
    return synth::Peak(_samples);
}

float Clip::Rms() const {
    return synth::Rms(_samples);
}

std::vector<int16_t> Clip::ToInt16() const {
    std::vector<int16_t> out;
    out.reserve(_samples.size());
    for (float s : _samples) {
        // NaN and infinities become silence; -1.5 is clamped and gives -32767, while 0.5 gives
        // 16383.5, rounded to 16384.
        float scaled = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) * 32767.0f : 0.0f;
        out.push_back(static_cast<int16_t>(std::lround(scaled)));
    }
    return out;
}

}  // namespace platform::synth
