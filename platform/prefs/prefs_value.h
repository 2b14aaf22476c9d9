#pragma once
// One stored preference: an int, a float or a string (any bytes), and the map of them by key.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;

}  // namespace platform
