#pragma once
// LeadboardRow: one row of the leaderboard (flag, name, place) with the up and down arrows the
// player's travelling row shows. Rows are pooled by their list and reused as they scroll past.

#include <string_view>

#include "game/ui/ui_element.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class LeadboardRow : public UIElement {
    QUARROW_TYPE(LeadboardRow, UIElement)
public:
    platform::Ref<platform::Sprite> sprFlag;
    platform::Ref<platform::Label> lblName;
    platform::Ref<platform::Label> lblPlace;
    platform::Ref<platform::Sprite> sprUp;
    platform::Ref<platform::Sprite> sprDown;
    // The row's own colour, and the player's row's.
    platform::Color normalColor = platform::Color::White();
    platform::Color playerColor = platform::Color::White();

    static void DeclareFields(platform::Fields<LeadboardRow>& f) {
        f.Add("sprFlag", &LeadboardRow::sprFlag);
        f.Add("lblName", &LeadboardRow::lblName);
        f.Add("lblPlace", &LeadboardRow::lblPlace);
        f.Add("sprUp", &LeadboardRow::sprUp);
        f.Add("sprDown", &LeadboardRow::sprDown);
        f.Add("normalColor", &LeadboardRow::normalColor);
        f.Add("playerColor", &LeadboardRow::playerColor);
    }

    bool IsUsed() const { return _isUsed; }
    // Writing switches the row's object on or off.
    void SetUsed(bool aUsed);
    // At its content position plus the list's scroll.
    void SetScroll(float aScroll);
    void ShowUpIndicator(bool aVisible);
    void ShowDownIndicator(bool aVisible);
    // Both arrows off at once.
    void HideIndicators();
    void SetData(std::string_view aName, int aPlaceShown, std::string_view aFlag, bool aIsPlayer = false);
    // The player's colour, or the row's own.
    void SetHighlight(bool aIsPlayer);
    // The place text for a row index: "#" + (quantity - index).
    static void PlaceText(int aPlaceShown, char (&aOut)[16]);
    float Height();

    // The frame it was last wanted, its content position and its row index.
    int64_t time = -1;
    float position = 0.0f;
    int index = -1;

protected:
    void OnDestroy() override;

private:
    static void Indicator(platform::Sprite* aSprite, platform::Tween& aTween, bool aVisible);

    bool _isUsed = false;
    platform::Tween _tweenUpIndicator;
    platform::Tween _tweenDownIndicator;
};

}  // namespace quarrow
