/*
 * Checks what the app says about its build and its machine against values the tests find on their
 * own. The version is read back from the CMake file, and a table maps locale names to language
 * names and codes. System language and headless state are driven by setting environment variables
 * through an EnvGuard. The headless override is shared state as well, so its test clears it at
 * both ends.
 */
#include "platform/system/app_info.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/system/env_guard.h"
#include "tests/platform/system/test_folder.h"

namespace platform {
namespace {

TEST(AppInfoTest, VersionIsTheProjectVersionOfTheBuild) {
    const std::string text = test::ReadBytes(std::string(QUARROW_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string marker = "project(Quarrow VERSION ";
    size_t at = text.find(marker);
    ASSERT_NE(at, std::string::npos);
    at += marker.size();
    // Takes digits and dots up to the first other character, so "1.2.3 LANGUAGES" would give
    // "1.2.3".
    const std::string version = text.substr(at, text.find_first_not_of("0123456789.", at) - at);
    // An empty match would otherwise let an empty version pass.
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(AppInfo::Version(), version);
}

// Holds for a Linux build only; running these tests on another platform needs another name here.
TEST(AppInfoTest, PlatformNameIsLinuxHere) {
    EXPECT_EQ(AppInfo::PlatformName(), "Linux");
}

TEST(AppInfoTest, LanguageOfALocale) {
    struct Case {
        const char* locale;
        const char* name;
        const char* code;
    };
    // Region, encoding and modifier are ignored, as is letter case. Old codes map to current ones:
    // in to id, iw to he. For Chinese the script outranks the region, so zh_Hans_HK is simplified
    // although zh_HK is traditional. C and POSIX count as English, and an unknown language has an
    // empty code.
    const Case cases[] = {
        {"en_US.UTF-8", "English", "en"},
        {"de_DE.UTF-8", "German", "de"},
        {"ru_RU", "Russian", "ru"},
        {"pt_BR.utf8", "Portuguese", "pt"},
        {"es", "Spanish", "es"},
        {"FR_fr", "French", "fr"},
        {"tr_TR.ISO-8859-9", "Turkish", "tr"},
        {"ja_JP.eucJP", "Japanese", "ja"},
        {"ko_KR.UTF-8", "Korean", "ko"},
        {"ar_EG", "Arabic", "ar"},
        {"id_ID", "Indonesian", "id"},
        {"in_ID", "Indonesian", "id"},
        {"iw_IL", "Hebrew", "he"},
        {"nb_NO.UTF-8", "Norwegian", "nb"},
        {"sr_RS@latin", "Serbian", "sr"},
        {"zh_CN.UTF-8", "ChineseSimplified", "zh"},
        {"zh_SG", "ChineseSimplified", "zh"},
        {"zh_TW.Big5", "ChineseTraditional", "zh"},
        {"zh_HK", "ChineseTraditional", "zh"},
        {"zh-Hant", "ChineseTraditional", "zh"},
        {"zh_Hans_HK", "ChineseSimplified", "zh"},
        {"zh", "Chinese", "zh"},
        {"C", "English", "en"},
        {"C.UTF-8", "English", "en"},
        {"POSIX", "English", "en"},
        {"xx_YY", "Unknown", ""},
        {"", "Unknown", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(AppInfo::LanguageNameOf(c.locale), c.name);
        EXPECT_EQ(AppInfo::LanguageCodeOf(c.locale), c.code);
    }
}

TEST(AppInfoTest, SystemLanguageFollowsTheLocaleVariablesPrecedence) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* name;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. A null leaves the variable unset and an empty
    // string counts the same, so the fourth row falls through to Spanish. With nothing set the
    // answer is English.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "German"},  {nullptr, "fr_FR", "de_DE.UTF-8", "French"},
        {"ru_RU", "fr_FR", "de_DE.UTF-8", "Russian"}, {"", "", "es_ES", "Spanish"},
        {nullptr, nullptr, nullptr, "English"},
    };
    for (const Case& c : cases) {
        test::EnvGuard env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(AppInfo::SystemLanguage(), c.name);
    }
    test::EnvGuard env;
    env.Set("LC_ALL", "ko_KR.UTF-8");
    EXPECT_EQ(AppInfo::SystemLanguageCode(), "ko");
    // The locale keeps its region and encoding; only the code is cut down to the language.
    EXPECT_EQ(AppInfo::SystemLocale(), "ko_KR.UTF-8");
}

TEST(AppInfoTest, HeadlessWithoutADisplayUnlessTheGameSaysOtherwise) {
    test::EnvGuard env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    // An override left by earlier code would hide what the environment says.
    AppInfo::ClearHeadless();
    EXPECT_TRUE(AppInfo::IsHeadless());
    // Either display variable is enough, and a change shows on the next call, so the answer is not
    // cached.
    env.Set("DISPLAY", ":0");
    EXPECT_FALSE(AppInfo::IsHeadless());
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_FALSE(AppInfo::IsHeadless());

    AppInfo::SetHeadless(true);
    EXPECT_TRUE(AppInfo::IsHeadless());
    // With no display left, the false below can only come from the override.
    env.Set("WAYLAND_DISPLAY", nullptr);
    AppInfo::SetHeadless(false);
    EXPECT_FALSE(AppInfo::IsHeadless());
    // Clearing hands the decision back to the environment, which still has no display.
    AppInfo::ClearHeadless();
    EXPECT_TRUE(AppInfo::IsHeadless());
}

}  // namespace
}  // namespace platform
