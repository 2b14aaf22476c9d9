#pragma once
// UTF-8 decoding for labels: one code point at a time, invalid bytes read as U+FFFD.

#include <cstddef>
#include <string_view>

namespace platform::utf8 {

// Decodes the code point at aIndex and advances aIndex past it.
inline char32_t Next(std::string_view aText, size_t& aIndex) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(aText[i]); };
    const unsigned char c = byte(aIndex);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++aIndex;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++aIndex;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        if (aIndex + static_cast<size_t>(i) >= aText.size() ||
            (byte(aIndex + static_cast<size_t>(i)) & 0xC0) != 0x80) {
            aIndex += static_cast<size_t>(i);
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(aIndex + static_cast<size_t>(i)) & 0x3F);
    }
    aIndex += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace platform::utf8
