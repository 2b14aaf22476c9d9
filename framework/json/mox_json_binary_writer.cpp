/*
 * Encodes primitives into one string buffer, which is either the caller's string or, for a stream,
 * the writer's own. In stream mode the buffer is handed on once it reaches 64 KiB, and Flush must
 * be called at the end to learn whether the rest went out.
 */
#include "framework/json/mox_json_binary_writer.h"

#include <cstring>
#include <ostream>

#include "framework/json/mox_json_exception.h"

namespace moxwork::json {
namespace {
constexpr size_t kWriteChunk = 64 * 1024;
}

MoxJSONBinaryWriter::~MoxJSONBinaryWriter() {
    // Best effort only: a destructor cannot report; callers that care call Flush().
    if (_stream && !_own.empty()) _stream->write(_own.data(), static_cast<std::streamsize>(_own.size()));
}

void MoxJSONBinaryWriter::WriteUInt32(uint32_t aValue) {
    for (int i = 0; i < 4; ++i)
        WriteByte(static_cast<uint8_t>(aValue >> (8 * i)));
    MaybeFlush();
}

void MoxJSONBinaryWriter::WriteInt32(int32_t aValue) {
    WriteUInt32(static_cast<uint32_t>(aValue));
}

void MoxJSONBinaryWriter::WriteFloat(float aValue) {
    uint32_t bits = 0;
    std::memcpy(&bits, &aValue, sizeof(bits));
    WriteUInt32(bits);
}

void MoxJSONBinaryWriter::WriteDouble(double aValue) {
    uint64_t bits = 0;
    std::memcpy(&bits, &aValue, sizeof(bits));
    WriteUInt32(static_cast<uint32_t>(bits));
    WriteUInt32(static_cast<uint32_t>(bits >> 32));
}

void MoxJSONBinaryWriter::WriteString(std::string_view aText) {
    uint64_t length = aText.size();
    // Seven bits per byte, lowest first, the top bit meaning that more follow: 300 becomes 0xAC
    // 0x02.
    while (length >= 0x80) {
        WriteByte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<uint8_t>(length));
    _buffer->append(aText.data(), aText.size());
    MaybeFlush();
}

void MoxJSONBinaryWriter::MaybeFlush() {
    // A failing stream can therefore throw in the middle of a document.
    if (_stream && _own.size() >= kWriteChunk) Flush();
}

void MoxJSONBinaryWriter::Flush() {
    if (!_stream) return;
    if (!_own.empty()) _stream->write(_own.data(), static_cast<std::streamsize>(_own.size()));
    _own.clear();
    _stream->flush();
    // Stream errors stick, so one test covers the write and the flush.
    if (!*_stream) throw MoxJSONException("MoxJSONItem SaveToStream: Writing to the stream failed.");
}

}  // namespace moxwork::json
