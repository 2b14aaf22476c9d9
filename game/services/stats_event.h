#pragma once
// An analytics report's event: the enumeration value's name and number. Game events (TrackId) and ad
// events (AdId) travel the same way, so adapters need no knowledge of either enumeration.

#include <string>
#include <utility>
#include <vector>

#include "framework/utils/format.h"
#include "platform/core/enum_names.h"

namespace quarrow {

struct StatsEvent {
    // The value's name ("LevelCompleted"); its number as text for a value that has no name.
    std::string name;
    int value = 0;

    template <platform::NamedEnum T>
    static StatsEvent Of(T aId) {
        const int number = static_cast<int>(aId);
        std::string_view named = platform::EnumToName(aId);
        return StatsEvent{named.empty() ? moxwork::utils::Format("{0}", number) : std::string(named), number};
    }
    bool operator==(const StatsEvent&) const = default;
};

// (key, value) pairs, in the order given.
using StatsProperty = std::pair<std::string, std::string>;
using StatsProperties = std::vector<StatsProperty>;

}  // namespace quarrow
