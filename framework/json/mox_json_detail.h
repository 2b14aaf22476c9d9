#pragma once
// Internal helpers shared by the item kinds: not part of the library's interface.

#include <string>
#include <string_view>

#include "framework/json/mox_json_forward.h"
#include "platform/core/hex_color.h"

namespace moxwork::json::detail {

// Blanks as the text forms count them: space and \t \n \v \f \r.
inline bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline std::string_view TrimBlanks(std::string_view aText) {
    size_t b = 0, e = aText.size();
    while (b < e && IsBlank(aText[b]))
        ++b;
    while (e > b && IsBlank(aText[e - 1]))
        --e;
    return aText.substr(b, e - b);
}

// The value of a hex digit, or -1 for any other character.
using platform::HexDigit;

// A placeholder that has materialised stands for the item it created.
MoxJSONItemPtr Resolve(const MoxJSONItemPtr& aItem);

// Whether storing aItem into aContainer would put the container inside its own subtree.
bool WouldCycle(const MoxJSONItem* aContainer, const MoxJSONItemPtr& aItem);
// Resolves the item to store into a container; null when it must not be stored (null, a placeholder, or
// a cycle, which is also logged).
MoxJSONItemPtr Storable(const MoxJSONItem* aContainer, const MoxJSONItemPtr& aItem);

// The printers, iterative so that any depth prints without deep recursion.
void PrintCompact(const MoxJSONItem& aItem, std::string& aOut);
void PrintIndented(const MoxJSONItem& aItem, std::string_view aPrefix, std::string& aOut);
// The binary writer, iterative too.
void WriteBinary(const MoxJSONItem& aItem, MoxJSONBinaryWriter& aWriter);

}  // namespace moxwork::json::detail
