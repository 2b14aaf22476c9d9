#pragma once
// LeadboardView: the leaderboard popup: a dimmed background, the popup with its title and list, and the
// next button that appears once the player's row has reached its place.

#include <string>
#include <vector>

#include "game/ui/leadboard_list.h"
#include "game/ui/screen_view.h"
#include "game/ui/ui_button_trigger.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace quarrow {

enum class LanguageFlag : int {
    English = 0,
    Russian = 1,
    Spanish = 2,
    German = 3,
    French = 4,
    Turkish = 5,
    Portuguese = 6,
    ChineseSimp = 7,
    Japanese = 8,
    Korean = 9,
    Indonesian = 10,
    Arabic = 11,
};

class LeadboardView : public ScreenView {
    QUARROW_TYPE(LeadboardView, ScreenView)
public:
    struct FlagItem {
        LanguageFlag language = LanguageFlag::English;
        std::string spriteName;
        static void DeclareFields(platform::Fields<FlagItem>& f) {
            f.Add("language", &FlagItem::language);
            f.Add("spriteName", &FlagItem::spriteName);
        }
    };

    platform::Event<> EventNext;

    platform::Ref<platform::Widget> center;
    platform::Ref<platform::Widget> popup;
    platform::Ref<platform::Sprite> fade;
    platform::Ref<LeadboardList> list;
    std::vector<FlagItem> availableFlags;
    platform::Ref<UIButtonTrigger> btnNext;
    // Names for the generated players, used when no name generator is given to the controller.
    std::vector<std::string> names;

    static void DeclareFields(platform::Fields<LeadboardView>& f);

    LeadboardView* Show();
    LeadboardView* Hide();
    void ShowNextButton(bool aVisible);
    // A random flag's sprite ("" when there are none).
    std::string GetRandomFlag() const;
    // The flag of the device's language (Chinese of any script counts as simplified), else English's,
    // else the first.
    std::string GetLocationFlag() const;
    // The flag for a language name as the system reports it ("English", "Chinese (Traditional)", ...).
    std::string FlagForLanguage(std::string_view aLanguageName) const;
    void Unsubscribe();

protected:
    void OnDestroy() override;

private:
    void Subscribe();

    bool _isHasHandlers = false;
    platform::Subscription _next;
    platform::Tween _tweenFadeAlpha;
    platform::Tween _tweenPopupAlpha;
    platform::Tween _tweenPopupScale;
    platform::Tween _tweenNext;
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::LanguageFlag, {quarrow::LanguageFlag::English, "English"},
                   {quarrow::LanguageFlag::Russian, "Russian"}, {quarrow::LanguageFlag::Spanish, "Spanish"},
                   {quarrow::LanguageFlag::German, "German"}, {quarrow::LanguageFlag::French, "French"},
                   {quarrow::LanguageFlag::Turkish, "Turkish"},
                   {quarrow::LanguageFlag::Portuguese, "Portuguese"},
                   {quarrow::LanguageFlag::ChineseSimp, "ChineseSimp"},
                   {quarrow::LanguageFlag::Japanese, "Japanese"}, {quarrow::LanguageFlag::Korean, "Korean"},
                   {quarrow::LanguageFlag::Indonesian, "Indonesian"},
                   {quarrow::LanguageFlag::Arabic, "Arabic"})
