#pragma once
// A report made before every analytics adapter was ready, kept until they are.

#include <optional>

#include "game/services/stats_event.h"

namespace quarrow {

struct PendingItem {
    StatsEvent id;
    // None for a report without properties.
    std::optional<StatsProperties> properties;
};

}  // namespace quarrow
