// The lenient text parser: one pass over the bytes with a stack of open containers, a pending text, a
// pending name and an in-quotes flag. Multi-byte UTF-8 sequences pass through untouched (every byte that
// matters to the parser is ASCII).
//
// What the printers write reads back as the same document: a key is exactly the text between its
// quotes (blanks included, wherever the member stands), a quoted empty text is an empty value (it keeps
// its place in an array), and the bare literals true, false and null read as "True", "False" and the
// empty text instead of vanishing and shifting the elements after them.

#include <string>
#include <vector>

#include "framework/json/mox_json.h"

#include "framework/json/mox_json_detail.h"

namespace moxwork::json {
namespace {

using detail::HexDigit;

// The UTF-16 code unit of the four hex digits at aText[aAt..], or -1.
int ReadCodeUnit(std::string_view aText, size_t aAt) {
    if (aAt > aText.size() || aText.size() - aAt < 4) return -1;
    int unit = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int h = HexDigit(aText[aAt + k]);
        if (h < 0) return -1;
        unit = unit * 16 + h;
    }
    return unit;
}

void AppendUtf8(std::string& aOut, uint32_t aCodePoint) {
    if (aCodePoint < 0x80) {
        aOut += static_cast<char>(aCodePoint);
    } else if (aCodePoint < 0x800) {
        aOut += static_cast<char>(0xC0 | (aCodePoint >> 6));
        aOut += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    } else if (aCodePoint < 0x10000) {
        aOut += static_cast<char>(0xE0 | (aCodePoint >> 12));
        aOut += static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    } else {
        aOut += static_cast<char>(0xF0 | (aCodePoint >> 18));
        aOut += static_cast<char>(0x80 | ((aCodePoint >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

class Parser {
public:
    explicit Parser(std::string_view aText) : _text(aText) {}

    MoxJSONHandle Run() {
        for (_i = 0; _i < _text.size(); ++_i)
            Step(_text[_i]);
        if (_quoteMode) throw MoxJSONException("MoxJSON Parse: Quotation marks seems to be missed up.");
        if (!_stack.empty()) throw MoxJSONException("MoxJSON Parse: Not enough closing brackets.");
        return _root;
    }

private:
    void AppendQuoted(char c) {
        _token += c;
        _bareNumber = false;
    }

    // A container or a data item joins the current container (arrays ignore the name).
    void AddToCurrent(std::string_view aName, const MoxJSONItemPtr& aItem) { _ctx->Add(aName, aItem); }

    void Step(char c) {
        switch (c) {
            case '{':
            case '[': {
                if (_quoteMode) return AppendQuoted(c);
                MoxJSONItemPtr container;
                if (c == '{') {
                    container = MoxJSONObject::Create();
                } else {
                    container = MoxJSONArray::Create();
                }
                _stack.push_back(container);
                if (_ctx) AddToCurrent(_tokenName, container);
                if (!_root) _root = container;
                ClearPending();
                _ctx = container;
                return;
            }
            case '}':
            case ']': {
                if (_quoteMode) return AppendQuoted(c);
                if (_stack.empty()) throw MoxJSONException("MoxJSON Parse: To many closing brackets.");
                _stack.pop_back();
                AddPendingValue();
                // Once every container is closed the document's root is current again, so that a later
                // top-level container joins the root (under a fresh UUID key) instead of replacing it.
                _ctx = _stack.empty() ? _root : _stack.back();
                ClearPending();
                return;
            }
            case ':':
                if (_quoteMode) return AppendQuoted(c);
                _tokenName = std::move(_token);
                _token.clear();
                _bareNumber = false;
                _quoted = false;
                _word.clear();
                return;
            case ',':
                if (_quoteMode) return AppendQuoted(c);
                AddPendingValue();
                ClearPending();
                return;
            case '"':
                _quoteMode = !_quoteMode;
                if (_quoteMode) _quoted = true;
                return;
            case '\r':
            case '\n':
                return;
            case '\\':
                ++_i;  // outside quotes the next character is skipped
                if (_quoteMode && _i < _text.size()) Escape(_text[_i]);
                return;
            default:
                break;
        }
        if ((c >= '0' && c <= '9') || c == '-') {
            if (_quoteMode) return AppendQuoted(c);
            if (_token.empty()) _bareNumber = true;
            _token += c;
            return;
        }
        if (_quoteMode) return AppendQuoted(c);
        // Outside quotes only a bare number keeps its decimal point and exponent, so that 1.5 reads as
        // 1.5 rather than 15. Our printer never writes these outside quotes.
        if (_bareNumber && !_token.empty() && (c == '.' || c == 'e' || c == 'E' || c == '+')) {
            _token += c;
            return;
        }
        // Other letters outside quotes are dropped; they are kept aside only to recognise a bare literal.
        if (_word.size() <= 5 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) _word += c;
    }

    // The value pending at a comma or a closing bracket joins the current container under the pending
    // name: text (quoted, even empty, or bare), or a bare literal.
    void AddPendingValue() {
        if (!_ctx) return;
        if (!_token.empty() || _quoted) {
            AddToCurrent(_tokenName, MoxJSONData::Create(_token));
        } else if (_word == "true") {
            AddToCurrent(_tokenName, MoxJSONData::Create(true));
        } else if (_word == "false") {
            AddToCurrent(_tokenName, MoxJSONData::Create(false));
        } else if (_word == "null") {
            AddToCurrent(_tokenName, MoxJSONData::Create(std::string_view()));
        }
    }

    void Escape(char c) {
        switch (c) {
            case 't':
                return AppendQuoted('\t');
            case 'r':
                return AppendQuoted('\r');
            case 'n':
                return AppendQuoted('\n');
            case 'b':
                return AppendQuoted('\b');
            case 'f':
                return AppendQuoted('\f');
            case 'u':
                return UnicodeEscape();
            default:
                return AppendQuoted(c);
        }
    }

    // _i is at the 'u'. Reads one UTF-16 code unit, or a surrogate pair written as two escapes, and appends
    // it as UTF-8. A lone surrogate becomes U+FFFD (UTF-8 cannot hold it).
    void UnicodeEscape() {
        const int unit = ReadCodeUnit(_text, _i + 1);
        if (unit < 0) throw MoxJSONException("MoxJSON Parse: Invalid unicode escape.");
        _i += 4;
        uint32_t codePoint = static_cast<uint32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            codePoint = kReplacement;
            if (_i + 2 < _text.size() && _text[_i + 1] == '\\' && _text[_i + 2] == 'u') {
                const int low = ReadCodeUnit(_text, _i + 3);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    codePoint = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                                (static_cast<uint32_t>(low) - 0xDC00);
                    _i += 6;
                }
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            codePoint = kReplacement;
        }
        std::string bytes;
        AppendUtf8(bytes, codePoint);
        for (char b : bytes)
            AppendQuoted(b);
    }

    void ClearPending() {
        _tokenName.clear();
        _token.clear();
        _bareNumber = false;
        _quoted = false;
        _word.clear();
    }

    std::string_view _text;
    size_t _i = 0;
    std::vector<MoxJSONItemPtr> _stack;
    MoxJSONItemPtr _ctx;
    MoxJSONItemPtr _root;
    std::string _token;
    std::string _tokenName;
    bool _quoteMode = false;
    // The pending text started with an unquoted digit or minus sign and nothing quoted joined it since.
    bool _bareNumber = false;
    // A quoted text was opened since the value began (so even an empty one is a value).
    bool _quoted = false;
    // The letters written outside quotes since the value began (up to six: enough to tell the literals).
    std::string _word;
};

}  // namespace

MoxJSONHandle MoxJSON::Parse(std::string_view aText) {
    return Parser(aText).Run();
}

}  // namespace moxwork::json
