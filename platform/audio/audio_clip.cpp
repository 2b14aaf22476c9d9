/*
 * Both factories end in SetData, which checks the format, silences the voices playing the clip and
 * only then replaces the samples. Mixer voices read the sample buffer through a raw pointer, so it
 * must not change or be freed while one of them plays.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_service.h"
#include "platform/core/log.h"

namespace platform {
AudioClip::~AudioClip() {
    // The destructor body runs before _data is destroyed, so the voices are stopped while their
    // buffer still exists.
    AudioService::StopClipEverywhere(this);
}

bool AudioClip::Valid(std::string_view aName, size_t aSampleCount, int aChannels, int aFrequency) {
    const std::string what = "[Audio] audio clip '" + std::string(aName) + "': ";
    if (aChannels != 1 && aChannels != 2) {
        log::Error(what + std::to_string(aChannels) + " channels; clips are mono (1) or stereo (2)");
        return false;
    }
    if (aFrequency < 1 || aFrequency > kMaxFrequency) {
        log::Error(what + "frequency " + std::to_string(aFrequency) + " Hz is outside 1..192000");
        return false;
    }
    // The channel check above keeps this divisor from being zero. 7 stereo samples are refused, 8
    // make 4 frames.
    if (aSampleCount % static_cast<size_t>(aChannels) != 0) {
        log::Error(what + std::to_string(aSampleCount) + " samples are not whole stereo frames");
        return false;
    }
    if (aSampleCount / static_cast<size_t>(aChannels) > static_cast<size_t>(INT32_MAX)) {
        log::Error(what + "too long");
        return false;
    }
    return true;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string_view aName, std::span<const float> aSamples,
                                             int aChannels, int aFrequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(aName);
    if (!clip->SetData(aSamples, aChannels, aFrequency)) return nullptr;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::CreatePcm16(std::string_view aName, std::span<const int16_t> aSamples,
                                                  int aChannels, int aFrequency) {
    std::vector<float> samples(aSamples.size());
    // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5; the largest value, 32767, ends just
    // below 1.
    std::transform(aSamples.begin(), aSamples.end(), samples.begin(),
                   [](int16_t aSample) { return static_cast<float>(aSample) / 32768.0f; });
    return Create(aName, samples, aChannels, aFrequency);
}

bool AudioClip::SetData(std::span<const float> aSamples, int aChannels, int aFrequency) {
    // Checked first, so refused data leaves the old samples and the voices playing them untouched.
    if (!Valid(name(), aSamples.size(), aChannels, aFrequency)) return false;
    AudioService::StopClipEverywhere(this);
    _data.assign(aSamples.begin(), aSamples.end());
    _channels = aChannels;
    _frequency = aFrequency;
    _frames = static_cast<int>(aSamples.size() / static_cast<size_t>(aChannels));
    return true;
}

}  // namespace platform
