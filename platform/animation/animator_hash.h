#pragma once
// The id of an animator parameter, state or layer name: a 32-bit FNV-1a hash of its text, the same in
// every run and on every platform.

#include <cstdint>
#include <string_view>

namespace platform {

constexpr int AnimatorHash(std::string_view aText) {
    uint32_t h = 2166136261u;
    for (char c : aText) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace platform
