#pragma once
// Facts about the running application: its version, the platform, the user's language, headless mode.

#include <string>
#include <string_view>

namespace platform {

class AppInfo {
public:
    // The game's version, from the build ("0.1.0").
    static std::string_view Version();
    // "Linux", "macOS", "Windows" or "Unknown".
    static std::string_view PlatformName();

    // The user's language as an English name ("English", "German", "ChineseSimplified", ...; "Unknown"
    // when it is not recognised), from the first of LC_ALL, LC_MESSAGES and LANG that is set. With none
    // set, and for the C and POSIX locales, English.
    static std::string SystemLanguage();
    // The same as a two-letter code ("en", "de", "zh"; empty when unknown).
    static std::string SystemLanguageCode();
    // The user's locale text as the environment gives it ("de_DE.UTF-8"); empty when none is set.
    static std::string SystemLocale();
    // Name and code for a locale text such as "pt_BR.UTF-8", "zh_TW" or "sr@latin".
    static std::string_view LanguageNameOf(std::string_view aLocale);
    static std::string LanguageCodeOf(std::string_view aLocale);

    // True when there is no display to open a window on (no DISPLAY nor WAYLAND_DISPLAY), unless the
    // game has decided it with SetHeadless (its --headless flag).
    static bool IsHeadless();
    static void SetHeadless(bool aHeadless);
    // Back to detecting it from the environment.
    static void ClearHeadless();
};

}  // namespace platform
