/*
 * Tints a widget in answer to pointer events. Awake picks the target and its resting colour; the
 * handlers and SetEnabled go through TweenTo, which replaces the running tween and does nothing
 * without a target.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"

namespace platform {

void UIButton::Awake() {
    if (Widget* w = GetComponent<Widget>()) {
        w->raycastTarget = true;
        if (!tweenTarget) tweenTarget = w;
    }
    if (Widget* t = tweenTarget.Get()) {
        _default = t->color;
        _hasDefault = true;
    }
}

void UIButton::OnDestroy() {
    _tween.Kill();
}

void UIButton::ClearTweenTarget() {
    _tween.Kill();
    tweenTarget = nullptr;
}

void UIButton::SetEnabled(bool aEnabled) {
    isEnabled = aEnabled;
    TweenTo(aEnabled ? _default : disabledColor);
}

void UIButton::TweenTo(const Color& aColor) {
    Widget* t = tweenTarget.Get();
    if (!t) return;
    // Covers a target assigned after Awake. aColor may refer to _default itself, so this has to
    // come before aColor is copied below.
    if (!_hasDefault) {
        _default = t->color;
        _hasDefault = true;
    }
    _tween.Kill();
    Ref<Widget> target = t;
    // The target's own alpha stays its own: only the tint moves.
    Color to = aColor;
    to.a = t->color.a;
    _tween = tween::To([target] { return target ? target->color : Color::White(); },
                       [target](const Color& aValue) {
                           if (Widget* w = target.Get()) {
                               // Alpha is read again on each step, so a fade running at the same
                               // time is kept.
                               const float a = w->color.a;
                               w->color = aValue;
                               w->color.a = a;
                           }
                       },
                       to, duration)
                 .SetLink(Ref<Object>(t));
}

void UIButton::OnPointerOver(const PointerEvent&) {
    _over = true;
    if (isEnabled) TweenTo(hover);
}

void UIButton::OnPointerOut(const PointerEvent&) {
    _over = false;
    if (isEnabled) TweenTo(_default);
}

void UIButton::OnPointerPress(const PointerEvent&) {
    if (isEnabled) TweenTo(pressed);
}

void UIButton::OnPointerRelease(const PointerEvent&) {
    // A press can end off the widget, so _over picks the colour to return to.
    if (isEnabled) TweenTo(_over ? hover : _default);
}

}  // namespace platform
