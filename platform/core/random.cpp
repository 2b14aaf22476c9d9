/*
 * Wraps one process-wide Pcg32 and remembers its seed so that CurrentSeed can report it.
 */
#include "platform/core/random.h"

#include "platform/core/pcg32.h"

namespace platform {
namespace {
struct Generator {
    Pcg32 pcg;
    uint64_t seed = 0;
    void Seed(uint64_t aSeed) {
        seed = aSeed;
        pcg.Seed(0x853c49e6748fea9bULL ^ aSeed, aSeed);
    }
    // A fixed starting seed makes runs that never call Random::Seed draw the same numbers.
    Generator() { Seed(0x5eed); }
};
Generator& Gen() {
    static Generator g;
    return g;
}
}  // namespace

void Random::Seed(uint64_t aSeed) {
    Gen().Seed(aSeed);
}
uint32_t Random::NextUInt() {
    return Gen().pcg.Next();
}
uint64_t Random::CurrentSeed() {
    return Gen().seed;
}

float Random::Value() {
    return Gen().pcg.Value();
}

}  // namespace platform
