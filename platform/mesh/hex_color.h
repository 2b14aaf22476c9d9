#pragma once
// Colours written the way the art notes write them: 0xRRGGBB in code, "#RRGGBB" or "#RRGGBBAA" in
// authored data. Components are taken as they are (sRGB-encoded 0..1, like every colour in the game).

#include <cstdint>

#include "platform/core/hex_color.h"
#include "platform/core/math.h"

namespace platform::mesh {

constexpr Color HexColor(uint32_t aRgb, float aAlpha = 1.0f) {
    return Color(static_cast<float>((aRgb >> 16) & 0xFFu) / 255.0f,
                 static_cast<float>((aRgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(aRgb & 0xFFu) / 255.0f,
                 aAlpha);
}

// "#RRGGBB", "#RRGGBBAA" (the '#' optional, either case); nothing for anything else.
using platform::ParseHexColor;

}  // namespace platform::mesh
