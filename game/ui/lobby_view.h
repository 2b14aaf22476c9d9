#pragma once
// LobbyView: the screen over a freshly loaded level before play: "Level N" in a top bar, a settings
// button in a bottom bar and the hint to drag. Both bars slide in from beyond the screen's edges.

#include "game/ui/screen_view.h"
#include "game/ui/ui_button_trigger.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

namespace quarrow {

class LobbyView : public ScreenView {
    QUARROW_TYPE(LobbyView, ScreenView)
public:
    platform::Event<> EventSettings;

    platform::Ref<platform::Widget> top;
    platform::Ref<platform::Widget> bottom;
    platform::Ref<platform::Label> lblLevel;
    platform::Ref<UIButtonTrigger> btnSettings;

    static void DeclareFields(platform::Fields<LobbyView>& f) {
        f.Add("top", &LobbyView::top);
        f.Add("bottom", &LobbyView::bottom);
        f.Add("lblLevel", &LobbyView::lblLevel);
        f.Add("btnSettings", &LobbyView::btnSettings);
    }

    int CurrentLevel() const { return _currentLevel; }
    // Stores it and writes "Level N".
    void SetCurrentLevel(int aLevel);

    LobbyView* Show();
    LobbyView* Hide();
    void UpdateVisual(platform::Vector2 aSize, float aScale) override;

    // The bars' rest and hidden places for the view's current height.
    platform::Vector3 TopRest();
    platform::Vector3 TopHidden();
    platform::Vector3 BottomRest();
    platform::Vector3 BottomHidden();

protected:
    void OnDestroy() override;

private:
    void SettingsClicked();

    int _currentLevel = 1;
    platform::Tween _tweenTop;
    platform::Tween _tweenBottom;
    platform::Tween _tweenAlpha;
    bool _isHasHandlers = false;
    platform::Subscription _click;
};

}  // namespace quarrow
