#include "platform/input/key_code.h"

namespace platform {
namespace {
char Lower(char aChar) {
    return (aChar >= 'A' && aChar <= 'Z') ? static_cast<char>(aChar - 'A' + 'a') : aChar;
}
bool SameIgnoringCase(std::string_view aA, std::string_view aB) {
    if (aA.size() != aB.size()) return false;
    for (size_t i = 0; i < aA.size(); ++i) {
        if (Lower(aA[i]) != Lower(aB[i])) return false;
    }
    return true;
}
}  // namespace

KeyCode KeyFromName(std::string_view aName) {
    for (const auto& [value, name] : EnumNames<KeyCode>::kEntries) {
        if (SameIgnoringCase(name, aName)) return value;
    }
    return KeyCode::None;
}

std::string_view KeyName(KeyCode aKey) {
    return EnumToName(aKey);
}

}  // namespace platform
