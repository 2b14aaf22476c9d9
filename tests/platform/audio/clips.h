#pragma once
// Clips for the audio tests, made the way the sound generator hands them over: mono PCM buffers.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/synth/mixing.h"

namespace quarrow::test {

// aFrames samples of one constant value: mixed output is then exact and easy to read.
inline std::unique_ptr<platform::AudioClip> LevelClip(float aValue, int aFrames, int aFrequency = 44100) {
    std::vector<float> samples(static_cast<size_t>(aFrames), aValue);
    return platform::AudioClip::Create("level", samples, 1, aFrequency);
}

inline std::unique_ptr<platform::AudioClip> SineClip(float aHz, float aSeconds, float aAmplitude = 0.5f) {
    const int frames = static_cast<int>(aSeconds * 44100.0f);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] =
            aAmplitude * std::sin(2.0f * 3.14159265f * aHz * static_cast<float>(i) / 44100.0f);
    return platform::AudioClip::Create("sine", samples, 1, 44100);
}

// The mixed output as left and right, frame by frame.
struct Stereo {
    std::vector<float> samples;
    explicit Stereo(int aFrames) : samples(2 * static_cast<size_t>(aFrames)) {}
    float* data() { return samples.data(); }
    int frames() const { return static_cast<int>(samples.size() / 2); }
    float left(int aFrame) const { return samples[2 * static_cast<size_t>(aFrame)]; }
    float right(int aFrame) const { return samples[2 * static_cast<size_t>(aFrame) + 1]; }
    float Peak() const { return platform::synth::Peak(samples); }
};

}  // namespace quarrow::test
