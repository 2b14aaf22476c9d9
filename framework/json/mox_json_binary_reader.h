#pragma once
// The little-endian primitive reader of the binary form, from memory or a stream. Every read checks the
// bytes that are left: running out, a bad string length or a length beyond the data throws
// MoxJSONException ("MoxJSON Deserialize: ..."), never reads past the end and never allocates more than
// the data actually holds.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace moxwork::json {

class MoxJSONBinaryReader {
public:
    // Reads from aBytes, which must outlive the reader.
    explicit MoxJSONBinaryReader(std::string_view aBytes) : _bytes(aBytes) {}
    // Reads from the stream, as far as the items need.
    explicit MoxJSONBinaryReader(std::istream& aStream) : _stream(&aStream) {}
    MoxJSONBinaryReader(const MoxJSONBinaryReader&) = delete;
    MoxJSONBinaryReader& operator=(const MoxJSONBinaryReader&) = delete;

    uint8_t ReadByte();
    int32_t ReadInt32();
    float ReadFloat();
    double ReadDouble();
    // Any non-zero byte reads as true.
    bool ReadBool() { return ReadByte() != 0; }
    std::string ReadString();

    // Bytes consumed so far.
    size_t Position() const { return _position; }

private:
    void ReadExact(char* aOut, size_t aCount);
    uint32_t ReadUInt32();

    std::string_view _bytes;
    std::istream* _stream = nullptr;
    size_t _position = 0;
};

}  // namespace moxwork::json
