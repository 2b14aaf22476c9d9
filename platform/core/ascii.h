#pragma once
// Case-insensitive matching of ASCII names (keys, "nan"), the same in every locale.

#include <string_view>

namespace platform {

constexpr char AsciiLower(char aChar) {
    return (aChar >= 'A' && aChar <= 'Z') ? static_cast<char>(aChar - 'A' + 'a') : aChar;
}

constexpr bool EqualsIgnoringCase(std::string_view aA, std::string_view aB) {
    if (aA.size() != aB.size()) return false;
    for (size_t i = 0; i < aA.size(); ++i) {
        if (AsciiLower(aA[i]) != AsciiLower(aB[i])) return false;
    }
    return true;
}

}  // namespace platform
