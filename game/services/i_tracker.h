/*
 * An event can be reported bare, with a single name and value, or with a whole property set, and
 * each adapter must implement all three.
 */
#pragma once
// ITracker: an adapter that takes events.

#include <string_view>

#include "game/services/stats_event.h"

namespace quarrow {

class ITracker {
public:
    virtual ~ITracker() = default;
    virtual void Track(const StatsEvent& aId) = 0;
    virtual void Track(const StatsEvent& aId, std::string_view aName, std::string_view aValue) = 0;
    virtual void Track(const StatsEvent& aId, const StatsProperties& aProperties) = 0;
};

}  // namespace quarrow
