#pragma once
// Whether a key is a UUID in its 36-character lowercase hyphenated form.

#include <string_view>

namespace moxwork::json::test {

inline bool IsUuid(std::string_view aKey) {
    if (aKey.size() != 36) return false;
    for (size_t i = 0; i < aKey.size(); ++i) {
        const char c = aKey[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace moxwork::json::test
