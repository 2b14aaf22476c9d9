#pragma once
// RateUsView: the rate-us popup: five stars made from a template, the rate button, the maybe-later
// button (revealed a moment after the screen opens) and the smiley that floats up for a rating.

#include <string>
#include <vector>

#include "game/ui/popup_frame.h"
#include "game/ui/screen_view.h"
#include "game/ui/star_button.h"
#include "game/ui/ui_button_trigger.h"
#include "platform/assets/template.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class RateUsView : public ScreenView {
    QUARROW_TYPE(RateUsView, ScreenView)
public:
    static constexpr int kStars = 5;

    // The rate button was clicked, with the number of lit stars.
    platform::Event<int> EventRate;
    platform::Event<> EventMaybeLater;

    platform::Ref<platform::Widget> top;
    platform::Ref<platform::Widget> popup;
    platform::Ref<platform::Sprite> background;
    platform::Ref<platform::Label> lblTitle;
    platform::Ref<platform::Label> lblDesc;
    platform::Ref<UIButtonTrigger> btnRate;
    platform::Ref<UIButtonTrigger> btnMaybeLater;
    platform::Template starButtonTemplate;
    platform::Ref<platform::Widget> container;
    float interval = 86.0f;
    platform::Ref<platform::Sprite> sprSmile;
    // The smiley of each rating, by the rating's index (one star: 0 ... five stars: 4).
    std::vector<std::string> ratingSmiles;

    static void DeclareFields(platform::Fields<RateUsView>& f);

    RateUsView* Show();
    RateUsView* Hide();
    // Every star unlit.
    void Reset();
    void ShowMaybeLaterButton(bool aVisible);
    // Floats the smiley of the rating with index aIndex (nothing outside the list).
    void SpawnSmile(int aIndex);
    int GetStarsAmount() const;
    // Lights the stars up to and including aIndex.
    void SelectStar(int aIndex);
    const std::vector<platform::Ref<StarButton>>& Stars() const { return _stars; }
    void UpdateVisual(platform::Vector2 aSize, float aScale) override;
    // Unsubscribes the button clicks (the rating is on its way).
    void Unsubscribe();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe();

    std::vector<platform::Ref<StarButton>> _stars;
    PopupFrame _frame;
    bool _isHasHandlers = false;
    platform::Subscription _rate, _later;
    std::vector<platform::Subscription> _starClicks;
    platform::Tween _tweenMaybeLater;
    platform::Tween _tweenSmilePosition;
    platform::Tween _tweenSmileScale;
    platform::Tween _tweenSmileAlpha;
};

}  // namespace quarrow
