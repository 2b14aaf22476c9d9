/*
 * Level and mixing arithmetic on plain sample buffers, changed in place and without state.
 * NormalizePeak builds on Peak and DbToGain; FadeEdges should run before it, since fading
 * afterwards could lower the peak just set.
 */
#include "platform/synth/mixing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {

float DbToGain(float aDb) {
    return std::pow(10.0f, aDb / 20.0f);
}

float GainToDb(float aGain) {
    // Zero and negative gains have no finite level, so they give minus infinity.
    return aGain > 0.0f ? 20.0f * std::log10(aGain) : -std::numeric_limits<float>::infinity();
}

void MixInto(std::span<float> aDestination, std::span<const float> aSource, size_t aOffset, float aGain) {
    // Also protects the subtraction below, which is unsigned and would wrap for an offset past the
    // end.
    if (aOffset >= aDestination.size()) return;
    size_t count = std::min(aSource.size(), aDestination.size() - aOffset);
    for (size_t i = 0; i < count; ++i)
        aDestination[aOffset + i] += aSource[i] * aGain;
}

float Peak(std::span<const float> aSamples) {
    float peak = 0.0f;
    for (float s : aSamples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(std::span<const float> aSamples) {
    if (aSamples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : aSamples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(aSamples.size())));
}

float NormalizePeak(std::span<float> aSamples, float aPeakDb) {
    float peak = Peak(aSamples);
    // Near silence is left alone, as dividing by such a peak would blow up rounding noise.
    // Otherwise a peak of 0.5 brought to -4 dB gets 0.631 / 0.5 = 1.26.
    if (peak <= 1e-9f) return 1.0f;
    float gain = DbToGain(std::min(aPeakDb, 0.0f)) / peak;
    for (float& s : aSamples)
        s *= gain;
    return gain;
}

void FadeEdges(std::span<float> aSamples, size_t aFadeIn, size_t aFadeOut) {
    const size_t n = aSamples.size();
    if (n == 0) return;
    auto shape = [](size_t aStep, size_t aSteps) {
        return 0.5f - 0.5f * static_cast<float>(std::cos(std::numbers::pi * static_cast<double>(aStep) /
                                                         static_cast<double>(aSteps)));
    };
    // Clamping keeps n - 1 - i from wrapping. On a short buffer the fades may overlap, and shared
    // samples are scaled by both.
    aFadeIn = std::min(aFadeIn, n);
    aFadeOut = std::min(aFadeOut, n);
    for (size_t i = 0; i < aFadeIn; ++i)
        aSamples[i] *= shape(i, aFadeIn);
    for (size_t i = 0; i < aFadeOut; ++i)
        aSamples[n - 1 - i] *= shape(i, aFadeOut);
}

}  // namespace platform::synth
