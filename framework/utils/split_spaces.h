#pragma once
// Splits a text at single spaces, dropping empty parts: how stored vectors and colours ("1 0.5 0 1") are
// written, so that doubled or trailing spaces read the same.

#include <string>
#include <string_view>
#include <vector>

namespace moxwork::utils {

inline std::vector<std::string> SplitSpaces(std::string_view aText) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= aText.size()) {
        size_t space = aText.find(' ', start);
        if (space == std::string_view::npos) space = aText.size();
        if (space > start) parts.emplace_back(aText.substr(start, space - start));
        start = space + 1;
    }
    return parts;
}

}  // namespace moxwork::utils
