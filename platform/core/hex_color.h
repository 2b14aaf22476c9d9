#pragma once
// Hex digits and "#RRGGBB" / "#RRGGBBAA" colours, as authored data and the art notes write them.

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

// The value of a hex digit (either case), or -1 for any other character.
constexpr int HexDigit(char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    return -1;
}

// "RRGGBB" or "RRGGBBAA", with or without a leading '#', digits in either case; nothing for anything
// else. Channels are taken as they are (sRGB-encoded 0..1); alpha is 1 when not given.
std::optional<Color> ParseHexColor(std::string_view aText);

}  // namespace platform
