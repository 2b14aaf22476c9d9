/*
 * Turns a map of preferences into checksummed text and back, without touching the disk. Encode
 * builds the body first, entry by entry, because the header in front of it carries the body's size
 * and CRC-32. Decode goes the other way in strict order: magic, version, size, checksum, JSON,
 * then the entries, and it stops at the first problem with a description of it. Entries are
 * gathered in a local map and handed to the caller only when the whole text has passed, so a
 * partly read store never gets out.
 */
#include "platform/prefs/prefs_file.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/system/crc32.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string ToHex(std::string_view aBytes) {
    std::string out;
    out.reserve(aBytes.size() * 2);
    for (char c : aBytes) {
        // A plain char may be negative, and shifting it would then give a negative index; as an
        // unsigned char, byte 0xE9 gives 14 and 9, so "e9".
        auto b = static_cast<unsigned char>(c);
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 0xF];
    }
    return out;
}

int HexValue(char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    return -1;
}

// Undoes ToHex, also taking capital digits. An odd length or a non-hex character fails the whole
// text, while empty input is valid and gives an empty string. "4a" gives 4 << 4 | 10 = 74, the
// letter J.
std::optional<std::string> FromHex(std::string_view aHex) {
    if (aHex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(aHex.size() / 2);
    for (size_t i = 0; i < aHex.size(); i += 2) {
        int hi = HexValue(aHex[i]);
        int lo = HexValue(aHex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>((hi << 4) | lo);
    }
    return out;
}

// A JSON string literal for valid UTF-8 text; nothing when the bytes are not UTF-8 (JSON cannot carry
// them, so the caller falls back to hex).
std::optional<std::string> JsonString(std::string_view aText) {
    try {
        // ensure_ascii is false, so UTF-8 text stays readable in the file, and the strict handler
        // throws on bad bytes instead of replacing them, which would change the stored value.
        return json(aText).dump(-1, ' ', false, json::error_handler_t::strict);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// The shortest text that reads back as exactly aValue.
std::string FloatText(float aValue) {
    if (std::isnan(aValue)) return "\"nan\"";
    if (std::isinf(aValue)) return aValue > 0 ? "\"inf\"" : "\"-inf\"";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), aValue);
    std::string text(buffer, result.ptr);
    // Readers parse the number as a double and narrow it; check that this lands on the same float, and
    // write the double's exact text in the rare case it would not.
    double asDouble = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), asDouble);
    if (std::bit_cast<uint32_t>(static_cast<float>(asDouble)) != std::bit_cast<uint32_t>(aValue)) {
        // The double holds aValue exactly and its shortest text reads back as that same double, so
        // narrowing it must give aValue again.
        result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(aValue));
        text.assign(buffer, result.ptr);
    }
    // "3" would read back as an int, and "-0" as plain 0.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

// Key and value choose between text and hex separately, so a plain key can stand beside a hex
// value. The member name records the type, which is how DecodeValue tells an int 3 from a float
// 3.0.
std::string EncodeEntry(const std::string& aKey, const PrefsValue& aValue) {
    std::string line = "{";
    if (auto key = JsonString(aKey)) {
        line += "\"key\": " + *key;
    } else {
        line += "\"key_hex\": \"" + ToHex(aKey) + "\"";
    }
    if (const int* i = std::get_if<int>(&aValue)) {
        line += ", \"int\": " + std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&aValue)) {
        line += ", \"float\": " + FloatText(*f);
    } else {
        const std::string& s = std::get<std::string>(aValue);
        if (auto text = JsonString(s)) {
            line += ", \"string\": " + *text;
        } else {
            line += ", \"string_hex\": \"" + ToHex(s) + "\"";
        }
    }
    line += "}";
    return line;
}

std::string Hex8(uint32_t aValue) {
    std::string out(8, '0');
    // Fills from the last digit backwards, keeping leading zeros: 0x1a becomes "0000001a". Decode
    // insists on exactly eight digits.
    for (int i = 7; i >= 0; --i, aValue >>= 4)
        out[static_cast<size_t>(i)] = kHexDigits[aValue & 0xF];
    return out;
}

// Reads a run of decimal digits at the front of aText (and drops it); nothing when there is none or it
// overflows.
std::optional<uint64_t> TakeNumber(std::string_view& aText) {
    uint64_t value = 0;
    auto [end, err] = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    if (err != std::errc() || end == aText.data()) return std::nullopt;
    aText.remove_prefix(static_cast<size_t>(end - aText.data()));
    return value;
}

// Leaves aText untouched on a mismatch; a text shorter than the literal is a mismatch too, since
// substr then returns fewer characters.
bool TakeLiteral(std::string_view& aText, std::string_view aLiteral) {
    if (aText.substr(0, aLiteral.size()) != aLiteral) return false;
    aText.remove_prefix(aLiteral.size());
    return true;
}

struct Header {
    uint64_t size = 0;
    uint32_t crc = 0;
};

PrefsFile::Status Corrupt(std::string& aProblem, std::string aText) {
    aProblem = std::move(aText);
    return PrefsFile::Status::Corrupt;
}

// The value of one entry, or a description of what is wrong with it.
std::optional<PrefsValue> DecodeValue(const std::string& aField, const json& aValue, std::string& aWhy) {
    if (aField == "int") {
        if (!aValue.is_number_integer()) {
            aWhy = "its int is not a whole number";
            return std::nullopt;
        }
        // A JSON integer beyond the int64 range must be tested as unsigned: read as int64,
        // 18446744073709551615 would wrap to -1 and pass as a valid int.
        if (aValue.is_number_unsigned()
                ? aValue.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                : (aValue.get<int64_t>() < INT32_MIN || aValue.get<int64_t>() > INT32_MAX)) {
            aWhy = "its int is out of range";
            return std::nullopt;
        }
        return PrefsValue(static_cast<int>(aValue.get<int64_t>()));
    }
    if (aField == "float") {
        if (aValue.is_number()) {
            // Anything from here on would round to infinity rather than to the largest float.
            static const double kLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
            double d = aValue.get<double>();
            // kLimit is the halfway point between the largest float, 2^128 - 2^104, and 2^128;
            // ties round to even, here upwards to infinity, so the limit itself is refused as
            // well.
            if (!(std::fabs(d) < kLimit)) {
                aWhy = "its float is out of range";
                return std::nullopt;
            }
            return PrefsValue(static_cast<float>(d));
        }
        if (aValue.is_string()) {
            const std::string& s = aValue.get_ref<const std::string&>();
            if (s == "nan") return PrefsValue(std::numeric_limits<float>::quiet_NaN());
            if (s == "inf") return PrefsValue(std::numeric_limits<float>::infinity());
            if (s == "-inf") return PrefsValue(-std::numeric_limits<float>::infinity());
        }
        aWhy = "its float is not a number";
        return std::nullopt;
    }
    if (aField == "string") {
        if (!aValue.is_string()) {
            aWhy = "its string is not a string";
            return std::nullopt;
        }
        return PrefsValue(aValue.get<std::string>());
    }
    if (aField == "string_hex") {
        std::optional<std::string> bytes =
            aValue.is_string() ? FromHex(aValue.get_ref<const std::string&>()) : std::nullopt;
        if (!bytes) {
            aWhy = "its string_hex is not hex";
            return std::nullopt;
        }
        return PrefsValue(std::move(*bytes));
    }
    aWhy = "it has an unknown member \"" + aField + "\"";
    return std::nullopt;
}

}  // namespace

std::string PrefsFile::Encode(const PrefsMap& aValues) {
    std::string body = "{\n  \"entries\": [";
    bool first = true;
    for (const auto& [key, value] : aValues) {
        body += first ? "\n    " : ",\n    ";
        body += EncodeEntry(key, value);
        first = false;
    }
    // An empty map closes the list on the same line, giving "[]" and a body of 20 bytes.
    body += first ? "]\n}\n" : "\n  ]\n}\n";
    // Both size and checksum cover exactly the bytes after the header's newline, which is what
    // Decode cuts out as the body.
    std::string header = std::string(kMagic) + " " + std::to_string(kVersion) + " size " +
                         std::to_string(body.size()) + " crc32 " + Hex8(Crc32(body)) + "\n";
    return header + body;
}

PrefsFile::Status PrefsFile::Decode(std::string_view aText, PrefsMap& aOut, std::string& aProblem) {
    aOut.clear();
    if (aText.empty()) return Corrupt(aProblem, "is empty");

    // The header line.
    size_t newline = aText.find('\n');
    std::string_view line = aText.substr(0, newline);
    Header header;
    const std::string magic = std::string(kMagic) + " ";
    // A file cut off after, say, "quar" holds a beginning of the magic and counts as torn rather
    // than foreign.
    if (newline == std::string_view::npos && magic.starts_with(line)) {
        return Corrupt(aProblem, "is torn: it ends inside its header");
    }
    if (!TakeLiteral(line, magic)) {
        return Corrupt(aProblem,
                       "is not a preferences file (it does not start with \"" + std::string(kMagic) + "\")");
    }
    std::optional<uint64_t> version = TakeNumber(line);
    if (!version || *version == 0) return Corrupt(aProblem, "has a damaged header (no format version)");
    // The version is judged before the rest of the header, so a later format may lay out that rest
    // differently and still be reported as Newer instead of Corrupt.
    if (*version > static_cast<uint64_t>(kVersion)) {
        aProblem = "was written by a newer version of the game (format " + std::to_string(*version) +
                   "; this one reads format " + std::to_string(kVersion) + ")";
        return Status::Newer;
    }
    if (newline == std::string_view::npos) return Corrupt(aProblem, "is torn: it ends inside its header");
    std::optional<uint64_t> size;
    // The literals and numbers are consumed left to right, so what remains must be the eight
    // checksum digits; a trailing space or carriage return makes it nine and is refused.
    if (!TakeLiteral(line, " size ") || !(size = TakeNumber(line)) || !TakeLiteral(line, " crc32 ") ||
        line.size() != 8) {
        return Corrupt(aProblem, "has a damaged header");
    }
    for (size_t i = 0; i < 8; ++i) {
        int v = HexValue(line[i]);
        // HexValue takes capitals, but Hex8 writes small letters only, so a capital here means the
        // header was changed.
        if (v < 0 || (line[i] >= 'A' && line[i] <= 'F')) return Corrupt(aProblem, "has a damaged header");
        header.crc = (header.crc << 4) | static_cast<uint32_t>(v);
    }
    header.size = *size;

    // Size and checksum before anything in the body is trusted.
    std::string_view body = aText.substr(newline + 1);
    if (body.size() < header.size) {
        return Corrupt(aProblem, "is torn: it ends after " + std::to_string(body.size()) + " of the " +
                                     std::to_string(header.size) + " bytes its header announces");
    }
    if (body.size() > header.size) {
        return Corrupt(aProblem, "has " + std::to_string(body.size() - header.size) +
                                     " bytes more than its header announces");
    }
    if (Crc32(body) != header.crc)
        return Corrupt(aProblem, "is damaged: its checksum does not match its contents");

    json root;
    try {
        root = json::parse(body);
    } catch (const json::exception& e) {
        return Corrupt(aProblem, std::string("holds damaged JSON: ") + e.what());
    }
    // The order of the tests matters: operator[] on a non-object can throw, and on a missing
    // member it would insert one. The size test refuses extra members beside the list.
    if (!root.is_object() || !root.contains("entries") || !root["entries"].is_array() || root.size() != 1) {
        return Corrupt(aProblem, "does not hold an \"entries\" list");
    }
    PrefsMap values;
    size_t index = 0;
    for (const json& entry : root["entries"]) {
        // Captures index by reference, so the message names the entry being read, counted from 0.
        auto damaged = [&](const std::string& aWhy) {
            return Corrupt(aProblem, "has a damaged entry " + std::to_string(index) + ": " + aWhy);
        };
        if (!entry.is_object()) return damaged("it is not an object");
        std::optional<std::string> key;
        std::optional<PrefsValue> value;
        for (const auto& [field, item] : entry.items()) {
            if (field == "key" || field == "key_hex") {
                // Catches "key" and "key_hex" in one entry; without this the later one would
                // silently win.
                if (key) return damaged("it has two keys");
                if (!item.is_string()) return damaged("its key is not a string");
                key = field == "key" ? std::optional<std::string>(item.get<std::string>())
                                     : FromHex(item.get_ref<const std::string&>());
                if (!key) return damaged("its key_hex is not hex");
                continue;
            }
            if (value) return damaged("it has two values");
            std::string why;
            value = DecodeValue(field, item, why);
            if (!value) return damaged(why);
        }
        if (!key) return damaged("it has no key");
        if (!value) return damaged("it has no value");
        // Two keys can look different in the file and still clash: "key": "a" and "key_hex": "61"
        // are the same key.
        if (!values.emplace(std::move(*key), std::move(*value)).second) {
            return damaged("its key is also used by an earlier entry");
        }
        ++index;
    }
    aOut = std::move(values);
    return Status::Ok;
}

}  // namespace platform
