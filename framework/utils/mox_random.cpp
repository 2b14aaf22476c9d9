/*
 * Turns draws from platform::Random into ranges, symmetric spreads and identifier texts. The float
 * and integer helpers take one Value() each and scale it, so the same seed and call order repeat
 * their results. GetGuid also reads the system clock, so a seed alone does not fix its text.
 */
#include "framework/utils/mox_random.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/random.h"

namespace moxwork::utils {
namespace {
// Rounds to the nearest integer, halves to even.
int RoundToInt(float aValue) {
    // nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(aValue));
}
}  // namespace

float MoxRandom::Value() {
    return platform::Random::Value();
}

int MoxRandom::Range(int lo, int hi) {
    // For 1..3 the draw is scaled to 0..2 before rounding: up to 0.5 gives 1, up to 1.5 gives 2,
    // and the rest gives 3.
    return lo + RoundToInt(Value() * static_cast<float>(hi - lo));
}

int MoxRandom::Randomness(int v) {
    return RoundToInt(Value() * static_cast<float>(2 * v)) - v;
}

float MoxRandom::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

float MoxRandom::Randomness(float v) {
    return 2.0f * v * Value() - v;
}

float MoxRandom::Range(const platform::Vector2& v) {
    return v.x + (v.y - v.x) * Value();
}

std::string MoxRandom::GetGuidDefault() {
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = platform::Random::NextUInt();
        // Shifting takes the low byte first, so the text for a given seed does not depend on the
        // machine's byte order.
        for (int k = 0; k < 4; ++k)
            b[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char out[37];
    std::snprintf(out, sizeof(out), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

std::string MoxRandom::GetGuid() {
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const int a = RoundToInt(Value() * 1000000.0f);
    const int b = RoundToInt(Value() * 1000000.0f);
    return std::to_string(seconds) + "-" + std::to_string(a) + "-" + std::to_string(b);
}

}  // namespace moxwork::utils
