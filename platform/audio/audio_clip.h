#pragma once
// AudioClip: a sound held in memory as PCM samples, ready to be played by audio sources.
//
// Clips are made from sample buffers (the sound generator renders every game sound that way). A clip
// is a data asset, so authored fields name clips by resource path (a SynthClip asset renders its
// samples when it loads) and sources keep them as a Ref that never dangles; freeing a clip, or
// replacing its samples, first stops every voice that plays it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/data_asset.h"

namespace platform {

class AudioClip : public DataAsset {
    QUARROW_TYPE(AudioClip, DataAsset)
public:
    static constexpr int kMaxFrequency = 192000;

    AudioClip() = default;
    ~AudioClip() override;

    // A clip of aSamples in -1..1 (interleaved left, right when aChannels is 2) at aFrequency samples per
    // second and channel. Null, with the reason logged, for a channel count other than 1 or 2, a
    // frequency outside 1..192000, or a sample count that is not a whole number of frames.
    static std::unique_ptr<AudioClip> Create(std::string_view aName, std::span<const float> aSamples,
                                             int aChannels = 1, int aFrequency = 44100);
    // The same from signed 16-bit samples.
    static std::unique_ptr<AudioClip> CreatePcm16(std::string_view aName, std::span<const int16_t> aSamples,
                                                  int aChannels = 1, int aFrequency = 44100);

    // Replaces the samples (stopping whatever plays this clip); false, with the reason logged, for the
    // formats Create refuses.
    bool SetData(std::span<const float> aSamples, int aChannels, int aFrequency);

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames (samples per channel).
    int samples() const { return _frames; }
    // Seconds.
    float length() const {
        return _frequency > 0 ? static_cast<float>(_frames) / static_cast<float>(_frequency) : 0.0f;
    }
    // The interleaved samples, samples() * channels() of them.
    const float* data() const { return _data.data(); }

private:
    static bool Valid(std::string_view aName, size_t aSampleCount, int aChannels, int aFrequency);

    std::vector<float> _data;
    int _channels = 1;
    int _frequency = 44100;
    int _frames = 0;
};

}  // namespace platform
