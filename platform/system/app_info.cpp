/*
 * Answers questions about the build, the platform, the user's language and whether a display
 * exists. The language path runs from the environment text through Parse, which splits a locale
 * into lower-case parts, to a special case for Chinese or a scan of the kLanguages table.
 * LanguageNameOf and LanguageCodeOf share that path, so an entry added to the table gives a
 * language both its name and its code. The one piece of state kept here is the headless override,
 * which has no lock of its own.
 */
#include "platform/system/app_info.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#ifndef QUARROW_VERSION
#error "QUARROW_VERSION must come from the build (the project version)"
#endif

namespace platform {
namespace {

// An empty optional means nobody has decided, which differs from a stored false: false reports a
// display even when the environment names none.
std::optional<bool>& HeadlessOverride() {
    static std::optional<bool> value;
    return value;
}

// A variable set to the empty string counts as unset.
bool EnvSet(const char* aName) {
    const char* value = std::getenv(aName);
    return value && *value;
}

// ISO 639-1 codes (and the old codes some systems still use) to English names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 48> kLanguages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bs", "Bosnian"},   {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},  {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},  {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

// Changes A to Z alone, so the result does not depend on the C locale the process runs in.
char Lower(char aChar) {
    return aChar >= 'A' && aChar <= 'Z' ? static_cast<char>(aChar - 'A' + 'a') : aChar;
}

// "language[_territory][.codeset][@modifier]", lower-cased; the part after the language may hold several
// sub-tags ("zh_Hant_TW", "zh-Hans").
struct Locale {
    std::string language;
    std::vector<std::string> subtags;
    std::string modifier;
    // aTag must be lower case, because Parse lowers everything it stores and the comparison is
    // exact.
    bool Has(std::string_view aTag) const {
        return modifier == aTag || std::find(subtags.begin(), subtags.end(), aTag) != subtags.end();
    }
};

// The modifier and the codeset come off before the split, so the hyphen in "UTF-8" is not taken
// for a separator. "sr_RS.UTF-8@latin" gives language "sr", sub-tag "rs" and modifier "latin".
Locale Parse(std::string_view aLocale) {
    Locale out;
    size_t at = aLocale.find('@');
    if (at != std::string_view::npos) {
        for (char c : aLocale.substr(at + 1))
            out.modifier += Lower(c);
        aLocale = aLocale.substr(0, at);
    }
    aLocale = aLocale.substr(0, aLocale.find('.'));
    size_t sep = aLocale.find_first_of("_-");
    for (char c : aLocale.substr(0, sep))
        out.language += Lower(c);
    // For "zh_Hant_TW" the passes store "hant" and then "tw"; when no separator is left, sep
    // becomes npos and the loop ends.
    while (sep != std::string_view::npos) {
        aLocale = aLocale.substr(sep + 1);
        sep = aLocale.find_first_of("_-");
        std::string tag;
        for (char c : aLocale.substr(0, sep))
            tag += Lower(c);
        out.subtags.push_back(std::move(tag));
    }
    return out;
}

}  // namespace

std::string_view AppInfo::Version() {
    return QUARROW_VERSION;
}

std::string_view AppInfo::PlatformName() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

std::string AppInfo::SystemLocale() {
    // The POSIX precedence for messages: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable is skipped like a missing one, so LC_ALL="" still lets LANG decide.
        if (value && *value) return value;
    }
    return {};
}

std::string_view AppInfo::LanguageNameOf(std::string_view aLocale) {
    Locale locale = Parse(aLocale);
    // "C.UTF-8" lands here too, since Parse has already dropped its codeset.
    if (locale.language == "c" || locale.language == "posix") return "English";
    if (locale.language == "zh") {
        // Taiwan, Hong Kong and Macau write traditional characters; script modifiers win over places.
        if (locale.Has("hans")) return "ChineseSimplified";
        if (locale.Has("hant")) return "ChineseTraditional";
        if (locale.Has("tw") || locale.Has("hk") || locale.Has("mo")) return "ChineseTraditional";
        if (locale.Has("cn") || locale.Has("sg")) return "ChineseSimplified";
        return "Chinese";
    }
    // The names are views of string literals, so the returned view outlives the local Locale.
    for (const auto& [code, name] : kLanguages) {
        if (locale.language == code) return name;
    }
    return "Unknown";
}

std::string AppInfo::LanguageCodeOf(std::string_view aLocale) {
    Locale locale = Parse(aLocale);
    if (locale.language == "c" || locale.language == "posix") return "en";
    if (locale.language == "zh") return "zh";
    for (const auto& [code, name] : kLanguages) {
        if (locale.language != code) continue;
        // Report the current code for the ones some systems still spell the old way.
        if (code == "iw") return "he";
        if (code == "in") return "id";
        return std::string(code);
    }
    return {};
}

std::string AppInfo::SystemLanguage() {
    std::string locale = SystemLocale();
    return std::string(locale.empty() ? std::string_view("English") : LanguageNameOf(locale));
}

std::string AppInfo::SystemLanguageCode() {
    std::string locale = SystemLocale();
    return locale.empty() ? std::string("en") : LanguageCodeOf(locale);
}

bool AppInfo::IsHeadless() {
    // This tests whether an override exists, not its value; the value is what gets returned.
    if (HeadlessOverride()) return *HeadlessOverride();
    return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

void AppInfo::SetHeadless(bool aHeadless) {
    HeadlessOverride() = aHeadless;
}

void AppInfo::ClearHeadless() {
    HeadlessOverride().reset();
}

}  // namespace platform
