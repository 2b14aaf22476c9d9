/*
 * Computes a checksum one byte at a time, using a 256-entry table built at compile time.
 */
#include "platform/system/crc32.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

uint32_t Crc32(std::string_view aData, uint32_t aPrevious) {
    // Undoes the final inversion of the previous call, so Crc32(b, Crc32(a)) equals the checksum
    // of a followed by b.
    uint32_t c = ~aPrevious;
    for (char ch : aData)
        c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return ~c;
}

}  // namespace platform
