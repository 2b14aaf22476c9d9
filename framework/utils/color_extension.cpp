/*
 * Converts colours to hex text and parses them back from hex or from four numbers. ToColor takes
 * the hex route when the text contains a '#' anywhere, and otherwise splits it at spaces. Parsing
 * reports no errors: bad or absent parts are replaced by fallback values.
 */
#include "framework/utils/color_extension.h"
#include "framework/utils/split_spaces.h"
#include "platform/core/hex_color.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace moxwork::extensions {
namespace {
int ToByte(float aChannel) {
    return platform::ChannelToByte(aChannel);
}
// Lenient: anything that is not a hex digit counts as 0.
int HexDigit(char c) {
    return std::max(0, platform::HexDigit(c));
}
// Digits past the end count as 0, so a lone "F" gives 15 * 16 + 0 = 240.
int HexPair(std::string_view aText, size_t aAt) {
    const int hi = aAt < aText.size() ? HexDigit(aText[aAt]) : 0;
    const int lo = aAt + 1 < aText.size() ? HexDigit(aText[aAt + 1]) : 0;
    return hi * 16 + lo;
}
}  // namespace

std::string ColorExtension::ToHex(const platform::Color& aColor, bool aIncludeAlpha) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out;
    auto put = [&](float aChannel) {
        int b = ToByte(aChannel);
        // High digit first: 180 gives 180 >> 4 = 11, "B", then 180 & 15 = 4, "4". The byte has to
        // be within 0 to 255 to stay inside kDigits.
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    };
    put(aColor.r);
    put(aColor.g);
    put(aColor.b);
    if (aIncludeAlpha) put(aColor.a);
    return out;
}

platform::Color ColorExtension::ToColor(std::string_view aText) {
    if (aText.find('#') != std::string_view::npos) {
        std::string hex;
        for (size_t i = 0; i < aText.size(); ++i) {
            if (aText[i] == '#') continue;
            // Skips both characters of a "0x", so "#0xFF8000" leaves "FF8000".
            if (aText[i] == '0' && i + 1 < aText.size() && (aText[i + 1] == 'x')) {
                ++i;
                continue;
            }
            hex += aText[i];
        }
        const int r = HexPair(hex, 0), g = HexPair(hex, 2), b = HexPair(hex, 4);
        // Alpha is read only when exactly eight characters remain; any other length gives an
        // opaque colour.
        const int a = hex.size() == 8 ? HexPair(hex, 6) : 255;
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    const std::vector<std::string> parts = moxwork::utils::SplitSpaces(aText);
    if (parts.size() < 4) return {0, 0, 0, 0};
    // from_chars ignores the process locale, so "0.5" reads the same everywhere.
    auto read = [](const std::string& s) {
        float v = 0.0f;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // A part that is not a number to its last character reads as 1, so "0.5f" gives 1, not
        // 0.5.
        return (ec != std::errc() || end != s.data() + s.size()) ? 1.0f : v;
    };
    return {read(parts[0]), read(parts[1]), read(parts[2]), read(parts[3])};
}

}  // namespace moxwork::extensions
