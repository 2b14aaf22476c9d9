#pragma once
// The little-endian primitive writer of the binary form, into memory or a stream.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace moxwork::json {

class MoxJSONBinaryWriter {
public:
    // Appends to aOut.
    explicit MoxJSONBinaryWriter(std::string& aOut) : _buffer(&aOut) {}
    // Writes to aStream; a failing stream makes Flush (and the destructor's flush) report it.
    explicit MoxJSONBinaryWriter(std::ostream& aStream) : _buffer(&_own), _stream(&aStream) {}
    ~MoxJSONBinaryWriter();
    MoxJSONBinaryWriter(const MoxJSONBinaryWriter&) = delete;
    MoxJSONBinaryWriter& operator=(const MoxJSONBinaryWriter&) = delete;

    void WriteByte(uint8_t aValue) { _buffer->push_back(static_cast<char>(aValue)); }
    void WriteInt32(int32_t aValue);
    void WriteFloat(float aValue);
    void WriteDouble(double aValue);
    void WriteBool(bool aValue) { WriteByte(aValue ? 1 : 0); }
    // The UTF-8 byte length as a 7-bit variable-length unsigned integer, then the bytes.
    void WriteString(std::string_view aText);

    // Hands buffered bytes to the stream; throws MoxJSONException when the stream fails. No-op in memory.
    void Flush();

private:
    void WriteUInt32(uint32_t aValue);
    void MaybeFlush();

    std::string* _buffer;
    std::string _own;
    std::ostream* _stream = nullptr;
};

}  // namespace moxwork::json
