/*
 * Rolls the cash number on the HUD and slides the bar in and out. The setters write a target;
 * Update moves the shown value towards it on each frame while _isAnimate is set, and Refresh
 * writes the rounded result to the label. Show drives one position tween and one alpha tween, and
 * a hide first lands any unfinished roll on its target.
 */
#include "game//ui/cash_bar.h"
#include "platform/core/game_object.h"

#include <cmath>
#include <cstdio>

#include "game/ui/ui_tween_extensions.h"
#include "platform/core/time.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void CashBar::OnDestroy() {
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
}

void CashBar::SetValueAnimated(float aValue) {
    // The comparison is with the target, not the shown number, so repeating a value in the middle
    // of a roll changes nothing.
    if (std::fabs(aValue - _target) <= 1e-5f) return;
    _target = aValue;
    _isAnimate = true;
}

void CashBar::SetValue(int aValue) {
    _target = static_cast<float>(aValue);
    _display = _target;
    _isAnimate = false;
    Refresh();
}

void CashBar::Refresh() {
    if (!label) return;
    char text[24];
    std::snprintf(text, sizeof(text), "%ld", std::lround(_display));
    label->SetText(text);
}

void CashBar::Update() {
    if (!_isAnimate) return;
    float f = animateSpeed * platform::Time::deltaTime();
    // The cap prevents overshoot on a slow frame. At speed 5 a 0.02 s frame gives 0.1, so a roll
    // from 0 to 100 shows 10, then 19; frames of 0.2 s or longer land at once.
    if (f > 1.0f) f = 1.0f;
    _display += (_target - _display) * f;
    if (std::fabs(_target - _display) < 0.5f) {
        _display = _target;
        _isAnimate = false;
    }
    Refresh();
}

void CashBar::Show(bool aVisible) {
    platform::Widget* c = container ? container.Get() : Widget();
    // Both old tweens stop first, or a show and a hide could write to the same widget together.
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
    if (aVisible) {
        SetActive(true);
        if (!c) return;
        _tweenPosition =
            UIWidgetExtension::DoPosition(c, Vector3(0, 60, 0), Vector3(0.0f), 0.25f).SetEase(Ease::OutSine);
        _tweenAlpha = UIWidgetExtension::DoAlpha(c, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutSine);
        return;
    }
    // Whatever was still rolling lands before the counter goes: it never stops short of its value.
    _display = _target;
    _isAnimate = false;
    Refresh();
    if (!c) {
        SetActive(false);
        return;
    }
    _tweenPosition = UIWidgetExtension::DoPosition(c, Vector3(0, 60, 0), 0.25f).SetEase(Ease::InSine);
    platform::Ref<CashBar> self = this;
    _tweenAlpha = UIWidgetExtension::DoAlpha(c, 0.0f, 0.25f).SetEase(Ease::InSine).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace quarrow
