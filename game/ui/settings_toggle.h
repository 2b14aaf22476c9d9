#pragma once
// SettingsToggle: an on/off switch row of the settings screen. Its look per state (knob place, track
// alpha, icon) is authored; a click on its row raises EventChange and the screen decides the new value.

#include <string>
#include <vector>

#include "game/ui/ui_button_trigger.h"
#include "game/ui/ui_element.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class SettingsToggle : public UIElement {
    QUARROW_TYPE(SettingsToggle, UIElement)
public:
    enum class State : int { On = 0, Off = 1 };
    struct StateItem {
        State state = State::On;
        float togglePosition = 0.0f;
        float backgroundAlpha = 0.0f;
        std::string iconSpriteName;
        static void DeclareFields(platform::Fields<StateItem>& f) {
            f.Add("state", &StateItem::state);
            f.Add("togglePosition", &StateItem::togglePosition);
            f.Add("backgroundAlpha", &StateItem::backgroundAlpha);
            f.Add("iconSpriteName", &StateItem::iconSpriteName);
        }
    };

    platform::Event<SettingsToggle*> EventChange;

    platform::Ref<platform::Sprite> sprBackground;
    platform::Ref<platform::Sprite> sprIcon;
    platform::Ref<platform::Sprite> sprToggle;
    std::vector<StateItem> states;

    static void DeclareFields(platform::Fields<SettingsToggle>& f) {
        f.Add("sprBackground", &SettingsToggle::sprBackground);
        f.Add("sprIcon", &SettingsToggle::sprIcon);
        f.Add("sprToggle", &SettingsToggle::sprToggle);
        f.Add("states", &SettingsToggle::states);
    }

    bool Value() const { return _value; }
    // Stores it and shows it at once.
    void SetValueNow(bool aValue);
    // Stores it and moves the knob there.
    void SetValue(bool aValue);
    void UpdateVisual(bool aAnimate);
    UIButtonTrigger* Trigger() const { return _trigger.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    StateItem Look(bool aValue) const;

    platform::Ref<UIButtonTrigger> _trigger;
    platform::Subscription _click;
    bool _value = false;
    platform::Tween _tweenBackgroundAlpha;
    platform::Tween _tweenTogglePosition;
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::SettingsToggle::State, {quarrow::SettingsToggle::State::On, "On"},
                   {quarrow::SettingsToggle::State::Off, "Off"})
