#pragma once
// Colours to and from text.

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace moxwork::extensions {

struct ColorExtension {
    // "RRGGBB" (or "RRGGBBAA"), uppercase, no leading mark.
    static std::string ToHex(const platform::Color& aColor, bool aIncludeAlpha = false);
    // "#RRGGBB[AA]" (also with "0x"), or "r g b a" as floats; anything else gives all channels 0.
    static platform::Color ToColor(std::string_view aText);
};

}  // namespace moxwork::extensions
