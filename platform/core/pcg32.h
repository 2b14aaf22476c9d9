#pragma once
// Pcg32: the PCG-XSH-RR generator (64-bit state, 32-bit output), small and fast, with a stream per
// sequence. The engine-wide Random runs one; a particle system runs its own so its bursts repeat from its
// seed whatever else draws numbers.

#include <cstdint>

namespace platform {

struct Pcg32 {
    uint64_t state = 0;
    uint64_t inc = 1;

    // Starts the sequence aStream at aInitState.
    void Seed(uint64_t aInitState, uint64_t aStream) {
        state = 0;
        inc = (aStream << 1u) | 1u;
        Next();
        state += aInitState;
        Next();
    }
    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // 0..1, both ends included: 24 bits fill a float's mantissa exactly, divided by 2^24 - 1.
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }
};

}  // namespace platform
