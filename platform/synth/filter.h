#pragma once
// A layer's (or a whole clip's) filter as authored data, and the running filter made from it.

#include "platform/synth/biquad_filter.h"
#include "platform/synth/clip.h"
#include "platform/synth/one_pole_filter.h"
#include "platform/synth/ramp.h"

namespace platform::synth {

enum class FilterType : int {
    None = 0,
    // One-pole, 6 dB per octave.
    LowPass = 1,
    HighPass = 2,
    // Resonant two-pole band-pass, 0 dB at the centre; q sets the width.
    BandPass = 3,
    // Two-pole, 12 dB per octave, with q.
    ResonantLowPass = 4,
    ResonantHighPass = 5,
};

struct FilterSpec {
    FilterType type = FilterType::None;
    // Cutoff or centre in Hz over the layer's time (a sweep when it has several points).
    Ramp cutoff = Ramp::Constant(1000.0f);
    float q = 0.7071f;

    static FilterSpec LowPass(float aHz) { return {FilterType::LowPass, Ramp::Constant(aHz)}; }
    static FilterSpec HighPass(float aHz) { return {FilterType::HighPass, Ramp::Constant(aHz)}; }
    static FilterSpec BandPass(float aHz, float aQ) {
        return {FilterType::BandPass, Ramp::Constant(aHz), aQ};
    }

    bool operator==(const FilterSpec&) const = default;
};

class Filter {
public:
    // Every cutoff is multiplied by aFrequencyScale (a clip rendered at another pitch moves its
    // filters with its notes).
    explicit Filter(const FilterSpec& aSpec, float aFrequencyScale = 1.0f, int aSampleRate = kSampleRate);
    // Filters one sample at aTime seconds into the layer.
    float Process(float aInput, float aTime);

private:
    void Update(float aTime);

    FilterSpec _spec;
    float _scale;
    float _sampleRate;
    float _current = -1.0f;
    OnePoleFilter _onePole;
    BiquadFilter _biquad;
};

}  // namespace platform::synth
