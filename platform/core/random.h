#pragma once
// The platform's random source: a small seedable generator (PCG32), so that a whole run can be
// reproduced from its seed.

#include <cstdint>

namespace platform {

class Random {
public:
    // Re-seeds the process-wide generator.
    static void Seed(uint64_t aSeed);
    // Uniform on 0..1 with both ends possible.
    static float Value();
    // 32 uniform random bits.
    static uint32_t NextUInt();
    static uint64_t CurrentSeed();
};

}  // namespace platform
