/*
 * Parses colour tags one position at a time; StripTags walks the text through ReadTag, so both
 * agree on what counts as a tag.
 */
#include "platform/ui/text_markup.h"

#include <string>

namespace platform::markup {
namespace {
int Hex(char aC) {
    if (aC >= '0' && aC <= '9') return aC - '0';
    if (aC >= 'a' && aC <= 'f') return aC - 'a' + 10;
    if (aC >= 'A' && aC <= 'F') return aC - 'A' + 10;
    return -1;
}
// Both aAt and aAt + 1 must be inside aText; ReadTag checks the length first. "5C" gives 5 * 16 +
// 12 = 92, or about 0.36.
bool Byte(std::string_view aText, size_t aAt, float& aOut) {
    const int hi = Hex(aText[aAt]);
    const int lo = Hex(aText[aAt + 1]);
    if (hi < 0 || lo < 0) return false;
    aOut = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}
}  // namespace

size_t ReadTag(std::string_view aText, size_t aIndex, Color& aColor, bool& aPop) {
    if (aIndex >= aText.size() || aText[aIndex] != '[') return 0;
    if (aText.substr(aIndex, 3) == "[-]") {
        aPop = true;
        return 3;
    }
    for (size_t digits : {size_t(6), size_t(8)}) {
        if (aIndex + digits + 1 >= aText.size()) continue;
        // The place of the closing bracket decides between six and eight digits.
        if (aText[aIndex + digits + 1] != ']') continue;
        // Parsed into a local so that a bad digit leaves aColor and aPop untouched.
        Color c{0, 0, 0, 1};
        if (!Byte(aText, aIndex + 1, c.r) || !Byte(aText, aIndex + 3, c.g) || !Byte(aText, aIndex + 5, c.b))
            continue;
        if (digits == 8 && !Byte(aText, aIndex + 7, c.a)) continue;
        aColor = c;
        aPop = false;
        return digits + 2;
    }
    return 0;
}

std::string StripTags(std::string_view aText) {
    std::string out;
    out.reserve(aText.size());
    for (size_t i = 0; i < aText.size();) {
        Color c;
        bool pop = false;
        if (const size_t n = ReadTag(aText, i, c, pop)) {
            i += n;
        } else {
            out.push_back(aText[i++]);
        }
    }
    return out;
}

}  // namespace platform::markup
