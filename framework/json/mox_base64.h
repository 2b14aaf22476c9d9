#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding).

#include <optional>
#include <string>
#include <string_view>

namespace moxwork::json {

struct MoxBase64 {
    static std::string Encode(std::string_view aBytes);
    // Blanks (space, tab, line breaks) are ignored; nothing when the text is not Base64 (a bad
    // character, a length that is not a multiple of four, misplaced padding).
    static std::optional<std::string> Decode(std::string_view aText);
};

}  // namespace moxwork::json
