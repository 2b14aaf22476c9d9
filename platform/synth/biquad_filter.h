#pragma once
// A two-pole resonant filter (the audio cookbook's biquads): band-pass with 0 dB at its centre, and
// 12 dB-per-octave low-pass and high-pass with a Q. Direct form I, which stays well behaved while a
// sweep changes the coefficients every sample.

namespace platform::synth {

class BiquadFilter {
public:
    enum class Mode : int { BandPass = 0, LowPass = 1, HighPass = 2 };

    explicit BiquadFilter(Mode aMode = Mode::BandPass) : _mode(aMode) {}
    // aFrequency clamped to 10 Hz .. 0.45 × the rate, aQ to 0.1 .. 30.
    void Set(float aFrequency, float aQ, float aSampleRate);
    float Process(float aInput);
    void Reset();

private:
    Mode _mode;
    float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
    float _x1 = 0.0f, _x2 = 0.0f, _y1 = 0.0f, _y2 = 0.0f;
};

}  // namespace platform::synth
