#pragma once
// A rendered sound: mono float PCM (full scale ±1) at a fixed sample rate, with the 16-bit form the
// audio output plays.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::synth {

inline constexpr int kSampleRate = 44100;

class Clip {
public:
    Clip() = default;
    Clip(std::string aName, std::vector<float> aSamples, int aSampleRate = kSampleRate);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    std::span<const float> samples() const { return _samples; }
    size_t SampleCount() const { return _samples.size(); }
    // Seconds.
    float Duration() const;
    float Peak() const;
    float Rms() const;
    // Rounded to the nearest step and clamped to ±32767 (symmetric, so a full-scale negative sample
    // never wraps).
    std::vector<int16_t> ToInt16() const;

    bool operator==(const Clip&) const = default;

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate = kSampleRate;
};

}  // namespace platform::synth
