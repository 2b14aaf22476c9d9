/*
 * Builds the text in one pass over the pattern: plain characters are copied, and each valid
 * placeholder goes to AppendArg, which finds the argument by position and lets overload resolution
 * choose the AppendValue for its type. Inserted text is not scanned again, so braces inside an
 * argument stay as they are.
 */
#pragma once
// Format("Index of level out of bounds ({0}).", 7): composite formatting with numbered placeholders,
// the way the game's messages are written. "{{" and "}}" stand for literal braces; a placeholder with no
// matching argument is kept as written.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace moxwork::utils {

namespace detail {
inline void AppendValue(std::string& aOut, std::string_view aValue) {
    aOut += aValue;
}
inline void AppendValue(std::string& aOut, const std::string& aValue) {
    aOut += aValue;
}
inline void AppendValue(std::string& aOut, const char* aValue) {
    // A null pointer adds nothing; appending it directly would be undefined behaviour.
    aOut += aValue ? aValue : "";
}
inline void AppendValue(std::string& aOut, char aValue) {
    aOut += aValue;
}
inline void AppendValue(std::string& aOut, bool aValue) {
    aOut += aValue ? "True" : "False";
}
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
         !std::is_same_v<T, char>) void AppendValue(std::string& aOut, T aValue) {
    // Ample for 64-bit values, which need at most 20 characters in decimal, sign included.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), aValue);
    aOut.append(buf, r.ptr);
}
template <class T>
requires std::is_floating_point_v<T>
void AppendValue(std::string& aOut, T aValue) {
    // The shortest text that reads back as the same value.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof(buf), aValue);
    aOut.append(buf, r.ptr);
}
template <class T>
requires std::is_enum_v<T>
void AppendValue(std::string& aOut, T aValue) {
    // Enums go through the overload of their underlying type, so an int-based enumerator prints as
    // its number, not its name.
    AppendValue(aOut, static_cast<std::underlying_type_t<T>>(aValue));
}

template <class... Args>
void AppendArg(std::string& aOut, int aIndex, const Args&... aArgs) {
    // The index is known only at run time, so the fold walks all arguments and appends just the
    // one whose position matches.
    int i = 0;
    ((i++ == aIndex ? AppendValue(aOut, aArgs) : void()), ...);
}
}  // namespace detail

template <class... Args>
std::string Format(std::string_view aPattern, const Args&... aArgs) {
    std::string out;
    out.reserve(aPattern.size() + 16 * sizeof...(Args));
    for (size_t i = 0; i < aPattern.size(); ++i) {
        char c = aPattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and no
        // argument is inserted.
        if (c == '{' && i + 1 < aPattern.size() && aPattern[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < aPattern.size() && aPattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = aPattern.find('}', i);
            int index = 0;
            bool numeric = close != std::string_view::npos && close > i + 1;
            // Accepts digits only. Giving up once index exceeds 100000 keeps the multiplication
            // within int: the largest possible result is 100000 * 10 + 9 = 1000009.
            for (size_t k = i + 1; numeric && k < close; ++k) {
                if (aPattern[k] < '0' || aPattern[k] > '9')
                    numeric = false;
                else if (index > 100000)
                    numeric = false;
                else
                    index = index * 10 + (aPattern[k] - '0');
            }
            if (numeric && index < static_cast<int>(sizeof...(Args))) {
                detail::AppendArg(out, index, aArgs...);
                // Leaves i on the closing brace; the loop's own increment then steps past it.
                i = close;
            } else {
                // Only the brace is written here and the following passes copy the rest, so "{5}"
                // with one argument stays "{5}".
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace moxwork::utils
