#pragma once
// ButtonsBar: the HUD's restart bar. Showing it slides its container in from 60 pixels above and fades
// it in; hiding does the reverse and switches it off. A click on its button raises EventRestart.

#include "game/ui/ui_button_trigger.h"
#include "game/ui/ui_element.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"

namespace quarrow {

class ButtonsBar : public UIElement {
    QUARROW_TYPE(ButtonsBar, UIElement)
public:
    platform::Event<> EventRestart;
    platform::Ref<platform::Widget> container;
    platform::Ref<UIButtonTrigger> btnRestart;

    static void DeclareFields(platform::Fields<ButtonsBar>& f) {
        f.Add("container", &ButtonsBar::container);
        f.Add("btnRestart", &ButtonsBar::btnRestart);
    }

    void Show();
    void Hide();

protected:
    void OnDestroy() override;

private:
    void RestartClicked();

    platform::Tween _tweenPosition;
    platform::Tween _tweenAlpha;
    bool _isHasHandlers = false;
    platform::Subscription _click;
};

}  // namespace quarrow
