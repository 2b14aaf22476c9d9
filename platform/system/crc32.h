#pragma once
// CRC-32 (the IEEE polynomial, as in zlib and PNG): the integrity check of saved files. It catches torn
// and garbled data, not tampering.

#include <cstdint>
#include <string_view>

namespace platform {

uint32_t Crc32(std::string_view aData, uint32_t aPrevious = 0);

}  // namespace platform
