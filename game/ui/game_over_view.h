/*
 * Declares the popup's widgets, its two outgoing events and the state of its animations. Clicks
 * reach the owner only through EventRestart and EventSkip, so the owner subscribes to those and
 * not to the buttons.
 */
#pragma once
// GameOverView: the level-failed popup: "FAILED", the restart button and the skip button.

#include "game/ui/popup_frame.h"
#include "game/ui/screen_view.h"
#include "game/ui/ui_button_trigger.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class GameOverView : public ScreenView {
    QUARROW_TYPE(GameOverView, ScreenView)
public:
    platform::Event<> EventRestart;
    platform::Event<> EventSkip;

    // The code checks the label and buttons for null before using them, so a layout may leave
    // those out.
    platform::Ref<platform::Widget> top;
    platform::Ref<platform::Widget> popup;
    platform::Ref<platform::Sprite> background;
    platform::Ref<platform::Label> lblLevel;
    platform::Ref<UIButtonTrigger> btnRestart;
    platform::Ref<UIButtonTrigger> btnSkip;

    // These strings are the names the fields are registered under, separate from the C++ member
    // names.
    static void DeclareFields(platform::Fields<GameOverView>& f) {
        f.Add("top", &GameOverView::top);
        f.Add("popup", &GameOverView::popup);
        f.Add("background", &GameOverView::background);
        f.Add("lblLevel", &GameOverView::lblLevel);
        f.Add("btnRestart", &GameOverView::btnRestart);
        f.Add("btnSkip", &GameOverView::btnSkip);
    }

    GameOverView* Show();
    GameOverView* Hide();
    int LevelValue() const { return _levelValue; }
    void SetLevelValue(int aLevel);
    void ShowSkipButton(bool aVisible);
    void ShowRestartButton(bool aVisible);
    void UpdateVisual(platform::Vector2 aSize, float aScale) override;
    void Unsubscribe();

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    static void FadeButton(UIButtonTrigger* aButton, platform::Tween& aTween, bool aVisible);

    PopupFrame _frame;
    // One tween per button, so fading one does not kill the other's fade.
    platform::Tween _tweenSkipAlpha;
    platform::Tween _tweenRestartAlpha;
    bool _isHasHandlers = false;
    // Kept from Subscribe so that Unsubscribe can detach exactly these click handlers.
    platform::Subscription _restart, _skip;
    int _levelValue = 1;
};

}  // namespace quarrow
