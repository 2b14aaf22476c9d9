/*
 * Converts numbers, bools, vectors, rotations and colours to and from the text form that the
 * document model stores. Reading a float takes two stages: SplitNumber checks the syntax and
 * builds a cleaned-up string, then ReadFloating hands that to std::from_chars and settles the
 * special and out-of-range values. The vector and quaternion functions are built on the float
 * ones, so they share the same rules for bad input. No state is kept between calls.
 */
#include "framework/json/mox_json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "framework/utils/color_extension.h"

#include "framework/json/mox_json_detail.h"
#include "platform/core/ascii.h"

namespace moxwork::json {
namespace {

using detail::TrimBlanks;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number forms the readers accept, split into their parts. False when the text is not a number.
struct NumberParts {
    bool negative = false;
    bool nan = false;
    bool infinity = false;
    std::string normalized;   // "-123.456e-7", ready for from_chars
    long long magnitude = 0;  // decimal position of the first significant digit (1 for 1..9)
    bool zero = true;         // every digit is 0
};

// The text is copied because commas are rewritten in place. The digit parts are views into that
// local copy, so what must outlive the call is copied into aOut.normalized. Pass a fresh
// NumberParts: its fields are only written when something is found, and normalized is appended to.
bool SplitNumber(std::string_view aText, NumberParts& aOut) {
    std::string text(aText);
    for (char& c : text) {
        // There is no thousands separator: "1,234" reads as 1.234, while "1,234.5" ends up with
        // two points, is refused and reads as 0.
        if (c == ',') c = '.';
    }
    std::string_view t = TrimBlanks(text);
    size_t b = 0, e = t.size();
    bool sign = false, currency = false;
    // Two passes take a sign and a '$' in either order, so "-$5" and "$-5" both work. Each is
    // accepted once for the whole text: after a leading sign the loop below leaves a trailing one
    // in place, and "-5-" is refused.
    for (int k = 0; k < 2 && b < e; ++k) {
        if (!sign && (t[b] == '+' || t[b] == '-')) {
            sign = true;
            aOut.negative = t[b] == '-';
            ++b;
        } else if (!currency && t[b] == '$') {
            currency = true;
            ++b;
        } else {
            break;
        }
    }
    for (int k = 0; k < 2 && e > b; ++k) {
        const char c = t[e - 1];
        if (!sign && (c == '+' || c == '-')) {
            sign = true;
            aOut.negative = c == '-';
            --e;
        } else if (!currency && c == '$') {
            currency = true;
            --e;
        } else {
            break;
        }
    }
    const std::string_view body = t.substr(b, e - b);
    if (platform::EqualsIgnoringCase(body, "nan")) {
        aOut.nan = true;
        return true;
    }
    if (platform::EqualsIgnoringCase(body, "infinity")) {
        aOut.infinity = true;
        return true;
    }

    size_t i = 0;
    const size_t intStart = i;
    while (i < body.size() && IsDigit(body[i]))
        ++i;
    const std::string_view intDigits = body.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        const size_t fracStart = i;
        while (i < body.size() && IsDigit(body[i]))
            ++i;
        fracDigits = body.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && fracDigits.empty()) return false;
    long long exponent = 0;
    bool expNegative = false;
    std::string_view expDigits;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            expNegative = body[i] == '-';
            ++i;
        }
        const size_t expStart = i;
        while (i < body.size() && IsDigit(body[i]))
            ++i;
        expDigits = body.substr(expStart, i - expStart);
        if (expDigits.empty()) return false;
        for (char c : expDigits) {
            // Digits are dropped once the value reaches 1000000000, so a long exponent cannot
            // overflow; what is kept is still far beyond the range of a double.
            if (exponent < 1000000000LL) exponent = exponent * 10 + (c - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != body.size()) return false;

    // Where the first significant digit sits decides, for out-of-range values, between an infinity
    // and a zero.
    size_t firstInt = 0;
    while (firstInt < intDigits.size() && intDigits[firstInt] == '0')
        ++firstInt;
    if (firstInt < intDigits.size()) {
        aOut.zero = false;
        // "123.4e5" has three integer digits, so this gives 3 + 5 = 8. For "0.005e-3" the branch
        // below counts two zeros after the point and gives -2 - 3 = -5.
        aOut.magnitude = static_cast<long long>(intDigits.size() - firstInt) + exponent;
    } else {
        size_t firstFrac = 0;
        while (firstFrac < fracDigits.size() && fracDigits[firstFrac] == '0')
            ++firstFrac;
        if (firstFrac < fracDigits.size()) {
            aOut.zero = false;
            aOut.magnitude = -static_cast<long long>(firstFrac) + exponent;
        }
    }

    // from_chars takes no leading '+', so a plus sign is left out here; ".5" becomes "0.5" and
    // "5." becomes "5".
    std::string& n = aOut.normalized;
    n.reserve(body.size() + 2);
    if (aOut.negative) n += '-';
    if (intDigits.empty()) n += '0';
    n += intDigits;
    if (!fracDigits.empty()) {
        n += '.';
        n += fracDigits;
    }
    if (!expDigits.empty()) {
        n += expNegative ? "e-" : "e";
        n += expDigits;
    }
    return true;
}

template <class F>
F ReadFloating(std::string_view aText) {
    NumberParts parts;
    if (!SplitNumber(aText, parts)) return F(0);
    if (parts.nan) return std::numeric_limits<F>::quiet_NaN();
    if (parts.infinity) {
        return parts.negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    }
    F value = F(0);
    const char* first = parts.normalized.data();
    const char* last = first + parts.normalized.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars leaves value untouched here and does not tell which end of the range was passed,
    // so magnitude decides: "1e400" gives 401 and an infinity, "1e-400" gives -399 and a zero. The
    // sign is kept, even on the zero.
    if (ec == std::errc::result_out_of_range) {
        const F big = parts.zero || parts.magnitude <= 0 ? F(0) : std::numeric_limits<F>::infinity();
        return parts.negative ? -big : big;
    }
    if (ec != std::errc() || ptr != last) return F(0);
    return value;
}

template <class F>
std::string WriteFloating(F aValue) {
    // Handled before to_chars, which would write an infinity as "inf"; SplitNumber only knows the
    // full word "infinity", so that text would read back as 0.
    if (std::isnan(aValue)) return "NaN";
    if (std::isinf(aValue)) return aValue < 0 ? "-Infinity" : "Infinity";
    // Fixed notation with the fewest digits that read back as the same value: the readers never need an
    // exponent, and the text stays plain for people reading a save.
    char buf[400];
    // The buffer fits the longest cases: the largest double has 309 digits before the point, and
    // the smallest ones reach 324 places after it. 0.1f gives "0.1", and 1e20 is written out with
    // all its zeros.
    auto r = std::to_chars(buf, buf + sizeof(buf), aValue, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// C#-style split at single spaces: empty parts between two spaces are kept.
std::vector<std::string_view> SplitSpaces(std::string_view aText) {
    // The parts are views into aText and must not outlive its characters. There is always at least
    // one part: the empty text gives a single empty one.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t space = aText.find(' ', start);
        if (space == std::string_view::npos) {
            parts.push_back(aText.substr(start));
            return parts;
        }
        parts.push_back(aText.substr(start, space - start));
        start = space + 1;
    }
}

bool IsHexDigit(char c) {
    return detail::HexDigit(c) >= 0;
}

}  // namespace

bool MoxJSONText::TryParseInt(std::string_view aText, int& aValue) {
    std::string_view t = TrimBlanks(aText);
    // from_chars does not take a '+', so it is removed first; the check for '-' keeps "+-5" from
    // reading as -5.
    if (!t.empty() && t[0] == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t[0] == '-') return false;
    }
    if (t.empty()) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "12a" stops at the 'a' and fails, as does a value outside
    // int. aValue is only written on success.
    if (ec != std::errc() || ptr != t.data() + t.size()) return false;
    aValue = value;
    return true;
}

int MoxJSONText::ParseInt(std::string_view aText) {
    int value = 0;
    return TryParseInt(aText, value) ? value : 0;
}

std::string MoxJSONText::IntText(int aValue) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof(buf), aValue);
    return std::string(buf, r.ptr);
}

bool MoxJSONText::IsCanonicalInt(std::string_view aText) {
    // Eleven characters is the length of "-2147483648", the longest text IntText writes. Text that
    // is no integer reads as 0 and is then compared with "0", so "abc" and "-0" are both refused.
    if (aText.empty() || aText.size() > 11) return false;
    return IntText(ParseInt(aText)) == aText;
}

float MoxJSONText::ParseFloat(std::string_view aText) {
    return ReadFloating<float>(aText);
}
double MoxJSONText::ParseDouble(std::string_view aText) {
    return ReadFloating<double>(aText);
}
std::string MoxJSONText::FloatText(float aValue) {
    return WriteFloating(aValue);
}
std::string MoxJSONText::DoubleText(double aValue) {
    return WriteFloating(aValue);
}

bool MoxJSONText::ParseBool(std::string_view aText) {
    return platform::EqualsIgnoringCase(TrimBlanks(aText), "true");
}

std::string MoxJSONText::Vector2Text(const platform::Vector2& aValue) {
    return FloatText(aValue.x) + " " + FloatText(aValue.y);
}

std::string MoxJSONText::Vector3Text(const platform::Vector3& aValue) {
    return FloatText(aValue.x) + " " + FloatText(aValue.y) + " " + FloatText(aValue.z);
}

std::string MoxJSONText::QuaternionText(const platform::Quaternion& aValue) {
    return FloatText(aValue.x) + " " + FloatText(aValue.y) + " " + FloatText(aValue.z) + " " +
           FloatText(aValue.w);
}

platform::Vector2 MoxJSONText::ParseVector2(std::string_view aText) {
    const auto parts = SplitSpaces(aText);
    // Parts after the second are ignored. An empty part counts as a component and reads as 0, so
    // "1  2" with two spaces gives (1, 0).
    if (parts.size() < 2) return {0.0f, 0.0f};
    return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

platform::Vector3 MoxJSONText::ParseVector3(std::string_view aText) {
    const auto parts = SplitSpaces(aText);
    if (parts.size() < 3) return {0.0f, 0.0f, 0.0f};
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

platform::Quaternion MoxJSONText::ParseQuaternion(std::string_view aText) {
    const auto parts = SplitSpaces(aText);
    if (parts.size() < 4) return platform::IdentityRotation();
    // glm's constructor takes w first.
    return platform::Quaternion(ParseFloat(parts[3]), ParseFloat(parts[0]), ParseFloat(parts[1]),
                                ParseFloat(parts[2]));
}

std::string MoxJSONText::ColorText(const platform::Color& aValue) {
    return extensions::ColorExtension::ToHex(aValue, true);
}

platform::Color MoxJSONText::ParseColor(std::string_view aText) {
    // What ColorText writes carries no '#'; read a bare run of six or eight hex digits as hex too, so a
    // stored colour reads back (every other text reads as ColorExtension::ToColor reads it).
    const std::string_view t = TrimBlanks(aText);
    if ((t.size() == 6 || t.size() == 8) && std::all_of(t.begin(), t.end(), IsHexDigit)) {
        return extensions::ColorExtension::ToColor("#" + std::string(t));
    }
    return extensions::ColorExtension::ToColor(aText);
}

std::string MoxJSONText::Escape(std::string_view aText) {
    std::string out;
    out.reserve(aText.size() + 8);
    AppendEscaped(out, aText);
    return out;
}

void MoxJSONText::AppendEscaped(std::string& aOut, std::string_view aText) {
    // Works byte by byte. The bytes of a multi-byte UTF-8 character are all above 127, so none of
    // them matches a case and the character passes through whole. No surrounding quotes are added.
    for (char c : aText) {
        switch (c) {
            case '\b':
                aOut += "\\b";
                break;
            case '\t':
                aOut += "\\t";
                break;
            case '\n':
                aOut += "\\n";
                break;
            case '\f':
                aOut += "\\f";
                break;
            case '\r':
                aOut += "\\r";
                break;
            case '"':
                aOut += "\\\"";
                break;
            case '\\':
                aOut += "\\\\";
                break;
            default:
                aOut += c;
                break;
        }
    }
}

}  // namespace moxwork::json
