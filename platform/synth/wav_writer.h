#pragma once
// 16-bit PCM mono WAV files of clips, for tools and for listening to what the recipes make.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::synth {

class Clip;

// The complete file: a 44-byte RIFF header, then the samples little-endian.
std::vector<uint8_t> EncodeWav(const Clip& aClip);
// False, with an error logged, when the file cannot be written.
bool WriteWav(const std::string& aPath, const Clip& aClip);

}  // namespace platform::synth
