/*
 * Serialises a clip as a WAV file in memory, then optionally to disk. The Put helpers append to
 * one byte vector, so the order of calls is the file layout.
 */
#include "platform/synth/wav_writer.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/synth/clip.h"

namespace platform::synth {

namespace {
// aTag needs at least four characters; its terminator is not written.
void Put(std::vector<uint8_t>& aOut, const char* aTag) {
    // Byte by byte: GCC 12 misreads a four-byte range insert as an overflow when optimising.
    for (int i = 0; i < 4; ++i) aOut.push_back(static_cast<uint8_t>(aTag[i]));
}
// Low byte first whatever the machine's own order: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& aOut, uint32_t aValue) {
    aOut.push_back(static_cast<uint8_t>(aValue & 0xFFu));
    aOut.push_back(static_cast<uint8_t>((aValue >> 8) & 0xFFu));
}
void Put32(std::vector<uint8_t>& aOut, uint32_t aValue) {
    Put16(aOut, aValue & 0xFFFFu);
    Put16(aOut, aValue >> 16);
}
}  // namespace

std::vector<uint8_t> EncodeWav(const Clip& aClip) {
    const std::vector<int16_t> pcm = aClip.ToInt16();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    const auto rate = static_cast<uint32_t>(aClip.sampleRate());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // Counts everything after this field: the 44-byte header less the 8 bytes up to here, plus the
    // data. 7200 samples make 14400 data bytes and 14436 here.
    Put32(out, 36 + dataBytes);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, 16);        // format chunk size
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, rate);      // samples per second
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    Put(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WriteWav(const std::string& aPath, const Clip& aClip) {
    std::vector<uint8_t> bytes = EncodeWav(aClip);
    std::ofstream file(aPath, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this one
    // test catches both.
    if (!file) {
        log::Error("[Synth] cannot write " + aPath);
        return false;
    }
    return true;
}

}  // namespace platform::synth
