#pragma once
// Names for enumeration values, declared once per enumeration so that authored data, the preference
// mapping and the logger can read and write enumerations by name.
//
//   enum class Verbosity : int { None = 0, Verbose = 1 };
//   QUARROW_ENUM_NAMES(Verbosity, {Verbosity::None, "None"}, {Verbosity::Verbose, "Verbose"})
//
// The macro must be used at global namespace scope.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class T>
struct EnumNames;  // specialised by QUARROW_ENUM_NAMES

template <class T>
concept NamedEnum = requires {
    EnumNames<T>::kEntries;
};

template <NamedEnum T>
std::optional<T> EnumFromName(std::string_view aName) {
    for (const auto& [value, name] : EnumNames<T>::kEntries) {
        if (name == aName) return value;
    }
    return std::nullopt;
}

// The declared name, or an empty view for a value that has none.
template <NamedEnum T>
std::string_view EnumToName(T aValue) {
    for (const auto& [value, name] : EnumNames<T>::kEntries) {
        if (value == aValue) return name;
    }
    return {};
}

// The declared name, or the value's number for a value that has none (or an enumeration without names):
// what messages and files show.
template <class T>
requires std::is_enum_v<T> std::string EnumNameOrNumber(T aValue) {
    if constexpr (NamedEnum<T>) {
        const std::string_view name = EnumToName(aValue);
        if (!name.empty()) return std::string(name);
    }
    return std::to_string(static_cast<long long>(aValue));
}

// Every declared name, in ascending value order.
template <NamedEnum T>
std::vector<std::string_view> EnumNamesInValueOrder() {
    std::vector<std::pair<T, std::string_view>> entries(std::begin(EnumNames<T>::kEntries),
                                                        std::end(EnumNames<T>::kEntries));
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return static_cast<long long>(a.first) < static_cast<long long>(b.first);
    });
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (const auto& e : entries)
        names.push_back(e.second);
    return names;
}

}  // namespace platform

#define QUARROW_ENUM_NAMES(Type, ...)                                                  \
    template <>                                                                        \
    struct platform::EnumNames<Type> {                                                 \
        static constexpr std::pair<Type, std::string_view> kEntries[] = {__VA_ARGS__}; \
    };
