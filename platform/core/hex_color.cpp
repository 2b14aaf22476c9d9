/*
 * Reads hex colour text two digits at a time, one pair per channel.
 */
#include "platform/core/hex_color.h"

namespace platform {

std::optional<Color> ParseHexColor(std::string_view aText) {
    if (!aText.empty() && aText.front() == '#') aText.remove_prefix(1);
    // Both lengths are even, so aText[i + 1] below stays in range.
    if (aText.size() != 6 && aText.size() != 8) return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < aText.size(); i += 2) {
        const int hi = HexDigit(aText[i]), lo = HexDigit(aText[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace platform
