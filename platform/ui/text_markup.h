#pragma once
// The inline colour markup of labels: "[RRGGBB]" (or "[RRGGBBAA]") switches the colour of what follows,
// "[-]" goes back to the colour before it; anything else in brackets is plain text.
//
//   "[FA5C5C]0[-]/5"  draws "0" in red and "/5" in the label's colour.

#include <cstddef>
#include <string_view>

#include "platform/core/math.h"

namespace platform::markup {

// When aText holds a colour tag at aIndex, its length (8 or 10), the colour in aColor (alpha 1 for six
// digits) and false for aPop; "[-]" gives 3 and aPop true; 0 when there is no tag.
size_t ReadTag(std::string_view aText, size_t aIndex, Color& aColor, bool& aPop);
// The text without its tags.
std::string StripTags(std::string_view aText);

}  // namespace platform::markup
