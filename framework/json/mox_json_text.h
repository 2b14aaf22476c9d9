#pragma once
// Scalar text conversions of the document model. Every scalar is stored as text; these are the rules the
// typed accessors, the printers and the binary writer share. All of them are culture-independent.
//
// Writing: ints as plain decimal; floats and doubles as the shortest plain decimal text (never an
// exponent, '.' as separator) that reads back as exactly the same value, "NaN", "Infinity" and
// "-Infinity" for the special values; bools as "True"/"False".
// Reading never fails: a text that does not convert gives the type's zero.

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace moxwork::json {

struct MoxJSONText {
    // A 32-bit signed integer with optional surrounding white space and a leading sign; 0 otherwise
    // (also on overflow).
    static int ParseInt(std::string_view aText);
    // The same rule, telling whether the text is an integer at all.
    static bool TryParseInt(std::string_view aText, int& aValue);
    static std::string IntText(int aValue);
    // Whether the text is exactly what IntText writes for the number it reads as (42, -7, 0; not 007,
    // +5, " 5" or the empty text). Such values are written bare.
    static bool IsCanonicalInt(std::string_view aText);

    // Every ',' counts as '.'; then surrounding white space, a leading or trailing sign, a '$' currency
    // mark, a decimal point and an optional exponent are accepted. Values beyond the type's range read as
    // an infinity, values below its smallest step as zero.
    static float ParseFloat(std::string_view aText);
    static double ParseDouble(std::string_view aText);
    static std::string FloatText(float aValue);
    static std::string DoubleText(double aValue);

    // True when the text reads "true" in any letter case, surrounding white space allowed.
    static bool ParseBool(std::string_view aText);
    static std::string BoolText(bool aValue) { return aValue ? "True" : "False"; }

    // "x y", "x y z", "x y z w" (quaternions in x y z w order), each component as FloatText writes it.
    // Reading splits at single spaces and needs at least 2 / 3 / 4 parts (each read as ParseFloat
    // reads), else the zero vector or the identity rotation.
    static std::string Vector2Text(const platform::Vector2& aValue);
    static std::string Vector3Text(const platform::Vector3& aValue);
    static std::string QuaternionText(const platform::Quaternion& aValue);
    static platform::Vector2 ParseVector2(std::string_view aText);
    static platform::Vector3 ParseVector3(std::string_view aText);
    static platform::Quaternion ParseQuaternion(std::string_view aText);

    // Eight uppercase hex digits RRGGBBAA, no mark. Reading takes "#RRGGBB[AA]" (also with "0x"), a text of
    // exactly six or eight hex digits (so that what ColorText writes reads back), or "r g b a" as floats.
    static std::string ColorText(const platform::Color& aValue);
    static platform::Color ParseColor(std::string_view aText);

    // Each of backspace, tab, line feed, form feed, carriage return, '"' and '\' becomes a backslash and
    // a letter (or itself); nothing else changes.
    static std::string Escape(std::string_view aText);
    static void AppendEscaped(std::string& aOut, std::string_view aText);
};

}  // namespace moxwork::json
