/*
 * Runs one of two filter kinds over a signal, chosen by the type in its spec. Process first lets
 * Update refresh the coefficients for the given time, then passes the sample on; a spec of type
 * None returns the input unchanged.
 */
#include "platform/synth/filter.h"

namespace platform::synth {

// Both filters are built whatever the type is. The one that does not match gets a fallback mode,
// which has no effect because Process never uses it.
Filter::Filter(const FilterSpec& aSpec, float aFrequencyScale, int aSampleRate)
    : _spec(aSpec),
      _scale(aFrequencyScale),
      _sampleRate(static_cast<float>(aSampleRate > 0 ? aSampleRate : kSampleRate)),
      _onePole(aSpec.type == FilterType::HighPass ? OnePoleFilter::Mode::HighPass
                                                  : OnePoleFilter::Mode::LowPass),
      _biquad(aSpec.type == FilterType::ResonantLowPass    ? BiquadFilter::Mode::LowPass
              : aSpec.type == FilterType::ResonantHighPass ? BiquadFilter::Mode::HighPass
                                                           : BiquadFilter::Mode::BandPass) {}

void Filter::Update(float aTime) {
    // Coefficients are recomputed only when the cutoff moves (every sample during a sweep, once for a
    // fixed filter).
    float cutoff = _spec.cutoff.At(aTime) * _scale;
    // _current starts at -1, so the first positive cutoff differs from it and sets the
    // coefficients before a sample is filtered.
    if (cutoff == _current) return;
    _current = cutoff;
    if (_spec.type == FilterType::LowPass || _spec.type == FilterType::HighPass) {
        _onePole.SetCutoff(cutoff, _sampleRate);
    } else {
        _biquad.Set(cutoff, _spec.q, _sampleRate);
    }
}

float Filter::Process(float aInput, float aTime) {
    switch (_spec.type) {
        case FilterType::None:
            return aInput;
        case FilterType::LowPass:
        case FilterType::HighPass:
            Update(aTime);
            return _onePole.Process(aInput);
        case FilterType::BandPass:
        case FilterType::ResonantLowPass:
        case FilterType::ResonantHighPass:
            Update(aTime);
            return _biquad.Process(aInput);
    }
    return aInput;
}

}  // namespace platform::synth
