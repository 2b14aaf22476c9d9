#pragma once
// Enumerations by name, for every enumeration declared with QUARROW_ENUM_NAMES.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"

namespace moxwork::utils {

struct MoxEnum {
    // The value named by the text, or aDefault when the text names none.
    template <platform::NamedEnum T>
    static T Parse(std::string_view aText, T aDefault) {
        auto v = platform::EnumFromName<T>(aText);
        return v ? *v : aDefault;
    }
    // The names of all values, in value order.
    template <platform::NamedEnum T>
    static std::vector<std::string> GetStringValues() {
        std::vector<std::string> out;
        for (std::string_view n : platform::EnumNamesInValueOrder<T>())
            out.emplace_back(n);
        return out;
    }
};

}  // namespace moxwork::utils
