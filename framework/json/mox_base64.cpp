/*
 * Converts between raw bytes and Base64 text. Encoding packs three bytes into one integer and cuts
 * four 6-bit alphabet indexes out of it; decoding shifts sextets into an accumulator and takes a
 * byte out whenever eight bits have gathered. Neither direction keeps state between calls, and
 * decoding gives a whole result or nothing.
 */
#include "framework/json/mox_base64.h"

namespace moxwork::json {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The -1 also covers '=', which is how Decode refuses padding that stands among the data
// characters.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string MoxBase64::Encode(std::string_view aBytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((aBytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= aBytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(aBytes[i]) << 16) |
                           (static_cast<unsigned char>(aBytes[i + 1]) << 8) |
                           static_cast<unsigned char>(aBytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = aBytes.size() - i;
    if (rest == 1) {
        // A single byte fills two characters, the second topped up with zero bits: 'M' (77) gives
        // indexes 19 and 16, hence "TQ==".
        const unsigned v = static_cast<unsigned char>(aBytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned v =
            (static_cast<unsigned char>(aBytes[i]) << 16) | (static_cast<unsigned char>(aBytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> MoxBase64::Decode(std::string_view aText) {
    std::string clean;
    clean.reserve(aText.size());
    for (char c : aText) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    const size_t dataChars = clean.size() - padding;
    unsigned acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        const int s = Sextet(clean[i]);
        if (s < 0) return std::nullopt;
        // Older bits run off the top of acc; unsigned arithmetic wraps, and only the lowest bits
        // are read below.
        acc = (acc << 6) | static_cast<unsigned>(s);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // A padded group leaves 4 or 2 filler bits behind, which are dropped: "TQ==" gathers 12 bits
    // and yields one byte.
    return out;
}

}  // namespace moxwork::json
