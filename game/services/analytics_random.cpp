/*
 * Draws session ids from one generator, seeded on first use.
 */
#include "game/services/analytics_random.h"

#include <random>

namespace quarrow {

int64_t AnalyticsRandom::SessionId() {
    static std::mt19937 generator{std::random_device{}()};
    // Both ends are inclusive, hence 9998.
    std::uniform_int_distribution<int64_t> range(1000, 9998);
    return range(generator);
}

}  // namespace quarrow
