/*
 * Decodes the little-endian primitives of the binary form from a byte view or a stream.
 * Fixed-width reads and the length bytes of a string go through ReadExact, which checks the supply
 * and advances the shared position. Wider numbers are put together from single bytes, so the
 * result does not depend on the host's byte order.
 */
#include "framework/json/mox_json_binary_reader.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "framework/json/mox_json_exception.h"

namespace moxwork::json {
namespace {
[[noreturn]] void EndOfData() {
    throw MoxJSONException("MoxJSON Deserialize: Unexpected end of data.");
}
constexpr size_t kReadChunk = 64 * 1024;
}  // namespace

void MoxJSONBinaryReader::ReadExact(char* aOut, size_t aCount) {
    if (_stream) {
        _stream->read(aOut, static_cast<std::streamsize>(aCount));
        if (static_cast<size_t>(_stream->gcount()) != aCount) EndOfData();
    } else {
        // _position never passes the end, so this subtraction cannot wrap, while adding aCount to
        // _position could.
        if (aCount > _bytes.size() - _position) EndOfData();
        std::memcpy(aOut, _bytes.data() + _position, aCount);
    }
    _position += aCount;
}

uint8_t MoxJSONBinaryReader::ReadByte() {
    char c = 0;
    ReadExact(&c, 1);
    return static_cast<uint8_t>(c);
}

uint32_t MoxJSONBinaryReader::ReadUInt32() {
    unsigned char b[4];
    ReadExact(reinterpret_cast<char*>(b), 4);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

int32_t MoxJSONBinaryReader::ReadInt32() {
    return static_cast<int32_t>(ReadUInt32());
}

float MoxJSONBinaryReader::ReadFloat() {
    const uint32_t bits = ReadUInt32();
    float value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

double MoxJSONBinaryReader::ReadDouble() {
    // Two statements fix the order, low half first; inside one expression the two calls could run
    // in either order.
    const uint64_t low = ReadUInt32();
    const uint64_t high = ReadUInt32();
    const uint64_t bits = low | (high << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::string MoxJSONBinaryReader::ReadString() {
    // A 7-bit encoded int32 length: at most five bytes, and never negative.
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) throw MoxJSONException("MoxJSON Deserialize: Bad string length.");
        const uint8_t b = ReadByte();
        // The fifth byte supplies bits 28 and up, so only its lowest three bits may be set. A
        // shorter case: 0xAC 0x02 gives 44 | (2 << 7) = 300.
        if (shift == 28 && (b & 0xF8) != 0) throw MoxJSONException("MoxJSON Deserialize: Bad string length.");
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu) throw MoxJSONException("MoxJSON Deserialize: Bad string length.");
    std::string text;
    if (!_stream) {
        // Checked before assign, so a false length allocates nothing.
        if (length > _bytes.size() - _position) EndOfData();
        text.assign(_bytes.data() + _position, length);
        _position += length;
        return text;
    }
    // From a stream the declared length is only believed as far as bytes actually arrive.
    while (text.size() < length) {
        // The text grows by at most 64 KiB before those bytes must arrive, so a huge false length
        // fails early.
        const size_t chunk = std::min<size_t>(kReadChunk, length - text.size());
        const size_t at = text.size();
        text.resize(at + chunk);
        ReadExact(text.data() + at, chunk);
    }
    return text;
}

}  // namespace moxwork::json
