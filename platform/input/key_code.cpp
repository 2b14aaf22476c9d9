/*
 * Looks a key up by name with a linear scan of the name table, so the first match in table order
 * wins.
 */
#include "platform/input/key_code.h"

#include "platform/core/ascii.h"

namespace platform {

KeyCode KeyFromName(std::string_view aName) {
    for (const auto& [value, name] : EnumNames<KeyCode>::kEntries) {
        if (EqualsIgnoringCase(name, aName)) return value;
    }
    return KeyCode::None;
}

std::string_view KeyName(KeyCode aKey) {
    return EnumToName(aKey);
}

}  // namespace platform
