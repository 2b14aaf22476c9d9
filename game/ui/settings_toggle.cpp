/*
 * Drives an on/off switch whose click and value are kept apart. A click only raises EventChange
 * with this toggle; the listener picks the value and calls SetValue, which looks up the authored
 * look for that state and moves the sprites to it.
 */
#include "game/ui/settings_toggle.h"

#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

void SettingsToggle::Awake() {
    UIElement::Awake();
    _trigger = GetComponent<UIButtonTrigger>();
    if (UIButtonTrigger* t = _trigger.Get()) {
        _click = t->EventClick.Subscribe([this] {
            if (!EventChange.Empty()) EventChange.Raise(this);
        });
    }
}

void SettingsToggle::OnDestroy() {
    if (UIButtonTrigger* t = _trigger.Get()) t->EventClick.Unsubscribe(_click);
    _tweenBackgroundAlpha.Kill();
    _tweenTogglePosition.Kill();
}

SettingsToggle::StateItem SettingsToggle::Look(bool aValue) const {
    const State wanted = aValue ? State::On : State::Off;
    // The first entry with the wanted state wins. With none, the defaults apply: position 0, alpha
    // 0 and an empty icon name.
    for (const StateItem& s : states) {
        if (s.state == wanted) return s;
    }
    StateItem none;
    none.state = wanted;
    return none;
}

void SettingsToggle::SetValueNow(bool aValue) {
    _value = aValue;
    UpdateVisual(false);
}

void SettingsToggle::SetValue(bool aValue) {
    _value = aValue;
    UpdateVisual(true);
}

void SettingsToggle::UpdateVisual(bool aAnimate) {
    const StateItem look = Look(_value);
    if (sprIcon) sprIcon->SetSprite(look.iconSpriteName);
    const platform::Vector3 knob(look.togglePosition, -2.0f, 0.0f);
    // Stopped before either path, since a tween still running would overwrite the values set at
    // once or compete with the new tween.
    _tweenBackgroundAlpha.Kill();
    _tweenTogglePosition.Kill();
    if (!aAnimate) {
        if (sprBackground) sprBackground->SetAlpha(look.backgroundAlpha);
        if (sprToggle) sprToggle->transform()->SetLocalPosition(knob);
        return;
    }
    if (sprBackground)
        _tweenBackgroundAlpha = UISpriteExtension::DoAlpha(sprBackground.Get(), look.backgroundAlpha, 0.25f);
    if (sprToggle) {
        _tweenTogglePosition =
            UISpriteExtension::DoPosition(sprToggle.Get(), knob, 0.25f).SetEase(platform::Ease::OutSine);
    }
}

}  // namespace quarrow
