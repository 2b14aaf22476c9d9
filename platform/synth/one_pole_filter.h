#pragma once
// A one-pole filter (6 dB per octave): the gentle low-pass and high-pass of the sound notes.

namespace platform::synth {

class OnePoleFilter {
public:
    enum class Mode : int { LowPass = 0, HighPass = 1 };

    explicit OnePoleFilter(Mode aMode = Mode::LowPass) : _mode(aMode) {}
    // aCutoff clamped to 1 Hz .. just under Nyquist.
    void SetCutoff(float aCutoff, float aSampleRate);
    float Process(float aInput);
    void Reset() { _state = 0.0f; }

private:
    Mode _mode;
    float _coefficient = 1.0f;
    float _state = 0.0f;
};

}  // namespace platform::synth
