/*
 * Declares a view that knows nothing of stored settings: it raises events for its controller and
 * is told what to display. Its parts are bound by field name and may be null, so the code tests a
 * part before using it.
 */
#pragma once
// SettingsView: the settings popup: the sound and vibration switches, the rate-us button, the close
// button and the version line.

#include <string_view>

#include "game/ui/popup_frame.h"
#include "game/ui/screen_view.h"
#include "game/ui/settings_toggle.h"
#include "game/ui/ui_button_trigger.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class SettingsView : public ScreenView {
    QUARROW_TYPE(SettingsView, ScreenView)
public:
    platform::Event<> EventClose;
    platform::Event<> EventRateUs;
    // Carries the toggle that was clicked; its Value is still the old one at that point, as the
    // listener sets the new one.
    platform::Event<SettingsToggle*> EventToggleSounds;
    platform::Event<SettingsToggle*> EventToggleVibro;

    platform::Ref<platform::Widget> top;
    platform::Ref<platform::Widget> popup;
    platform::Ref<platform::Sprite> background;
    platform::Ref<platform::Label> lblVersion;
    platform::Ref<UIButtonTrigger> btnClose;
    platform::Ref<UIButtonTrigger> btnRateUs;
    platform::Ref<SettingsToggle> toggleSounds;
    platform::Ref<SettingsToggle> toggleVibro;

    // The names are plain strings, so renaming a member does not rename its field; data that uses
    // the old name depends on the string staying the same.
    static void DeclareFields(platform::Fields<SettingsView>& f) {
        f.Add("top", &SettingsView::top);
        f.Add("popup", &SettingsView::popup);
        f.Add("background", &SettingsView::background);
        f.Add("lblVersion", &SettingsView::lblVersion);
        f.Add("btnClose", &SettingsView::btnClose);
        f.Add("btnRateUs", &SettingsView::btnRateUs);
        f.Add("toggleSounds", &SettingsView::toggleSounds);
        f.Add("toggleVibro", &SettingsView::toggleVibro);
    }

    SettingsView* Show();
    SettingsView* Hide();
    void SetVersion(std::string_view aText);
    void UpdateVisual(platform::Vector2 aSize, float aScale) override;

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    // Shared by Show and Hide, and killed in OnDestroy.
    PopupFrame _frame;
    // True while the child subscriptions below are held; Subscribe and Unsubscribe do nothing when
    // it already matches.
    bool _isHasHandlers = false;
    platform::Subscription _close, _rate, _sounds, _vibro;
};

}  // namespace quarrow
