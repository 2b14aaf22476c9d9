#pragma once
// Random numbers for analytics bookkeeping (stand-in session ids). They come from a generator of their
// own, so reading a session id never moves the game's seeded random sequence.

#include <cstdint>

namespace quarrow {

struct AnalyticsRandom {
    // Uniform on [1000, 9999).
    static int64_t SessionId();
};

}  // namespace quarrow
