#pragma once
// One oscillator: a phase accumulator (or a seeded noise source) producing one sample per call.
//
// Square and saw are band-limited with PolyBLEP corrections, so the high chiptune notes do not alias
// into hiss. Sine, triangle and saw start at 0; noise is reproducible from its seed.

#include <cstdint>
#include <random>

#include "platform/synth/clip.h"
#include "platform/synth/waveform.h"

namespace platform::synth {

class Oscillator {
public:
    explicit Oscillator(Waveform aWaveform, uint32_t aSeed = 1, float aPulseWidth = 0.5f,
                        int aSampleRate = kSampleRate);

    // The current sample at aFrequency (Hz, clamped to 0..Nyquist), then one step on.
    float Next(float aFrequency);

    Waveform waveform() const { return _waveform; }

private:
    float WhiteNoise();

    Waveform _waveform;
    float _pulseWidth;
    double _sampleRate;
    double _phase = 0.0;
    float _brown = 0.0f;
    bool _impulseDone = false;
    // Fully specified by the standard, so the same seed gives the same noise everywhere; a generator
    // of its own keeps clip rendering off the game's random stream.
    std::mt19937 _noise;
};

}  // namespace platform::synth
