#include "platform/core/random.h"

namespace platform {
namespace {
struct Pcg32 {
    uint64_t state = 0;
    uint64_t inc = 0;
    uint64_t seed = 0;
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(uint64_t aSeed) {
        seed = aSeed;
        state = 0;
        inc = (aSeed << 1u) | 1u;
        Next();
        state += 0x853c49e6748fea9bULL ^ aSeed;
        Next();
    }
    Pcg32() { Seed(0x5eed); }
};
Pcg32& Gen() {
    static Pcg32 g;
    return g;
}
}  // namespace

void Random::Seed(uint64_t aSeed) { Gen().Seed(aSeed); }
uint32_t Random::NextUInt() { return Gen().Next(); }
uint64_t Random::CurrentSeed() { return Gen().seed; }

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(Gen().Next() >> 8) * (1.0f / 16777215.0f);
}

}  // namespace platform
