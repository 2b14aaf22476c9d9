/*
 * Turns pointer reports into button events, with a scale tween as press feedback and a visual
 * refresh whenever the disabled or loading state changes. Setup is lazy and happens once: Awake
 * runs it, and so do the accessors that need the widget, so they also work before Awake. The
 * disabled flag gates every pointer handler, while loading changes only the visuals and lets
 * events through.
 */
#include "game/ui/ui_button_trigger.h"

#include "framework/tween/mox_tween_position.h"
#include "framework/utils/a.h"
#include "game/ui/ui_sound.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"

namespace quarrow {

using moxwork::utils::A;

void UIButtonTrigger::DeclareFields(platform::Fields<UIButtonTrigger>& f) {
    f.Add("isAnimate", &UIButtonTrigger::isAnimate);
    f.Add("clickSound", &UIButtonTrigger::clickSound);
    f.Add("label", &UIButtonTrigger::label);
    f.Add("preloader", &UIButtonTrigger::preloader);
    f.Add("icon", &UIButtonTrigger::icon);
}

void UIButtonTrigger::Awake() {
    Initialize();
}

void UIButtonTrigger::OnDestroy() {
    _tween.Kill();
}

void UIButtonTrigger::Initialize() {
    if (_isInitialized) return;
    // Set before the work, so a nested call returns at once instead of repeating the setup.
    _isInitialized = true;
    _widget = GetComponent<platform::Widget>();
    // Makes the widget a target for pointer hits, which the handlers below depend on.
    if (_widget) _widget->raycastTarget = true;
    // The press feedback is ours: the toolkit button's colour tweens would fight it.
    if (platform::UIButton* button = GetComponent<platform::UIButton>()) button->ClearTweenTarget();
}

void UIButtonTrigger::SetIsLoading(bool aLoading) {
    _isLoading = aLoading;
    RefreshVisual();
}

void UIButtonTrigger::SetIsDisabled(bool aDisabled) {
    Initialize();
    _isDisabled = aDisabled;
    // Only a button still held needs the spring back; disabling an idle one starts no tween.
    if (aDisabled && _isPressed) {
        // Its release will not be heard now: give the press back here.
        _isPressed = false;
        if (isAnimate) TweenScale(1.0f, 0.25f);
    }
    RefreshVisual();
}

float UIButtonTrigger::Alpha() {
    Initialize();
    return _widget ? _widget->alpha() : 0.0f;
}

void UIButtonTrigger::SetAlpha(float aAlpha) {
    Initialize();
    if (_widget) _widget->SetAlpha(aAlpha);
}

float UIButtonTrigger::Scale() const {
    // Reads x alone, which stands for all axes as long as the scale is uniform, as SetScale and
    // the press tween keep it.
    return transform()->localScale().x;
}

void UIButtonTrigger::SetScale(float aScale) {
    transform()->SetLocalScale(platform::Vector3(aScale));
}

platform::Widget* UIButtonTrigger::Widget() {
    Initialize();
    return _widget.Get();
}

void UIButtonTrigger::SetActive(bool aActive) {
    // Active() returns this stored request, so a deactivated parent does not change its answer.
    _isActive = aActive;
    gameObject()->SetActive(aActive);
}

std::string UIButtonTrigger::Caption() const {
    return label ? label->text : std::string();
}

void UIButtonTrigger::SetCaption(std::string_view aCaption) {
    if (!label) {
        A::Warning("Button `" + gameObject()->name() + "` has no assigned label!", "[ButtonTrigger]", this);
        return;
    }
    label->SetText(aCaption);
}

void UIButtonTrigger::RefreshVisual() {
    // Overwrites any alpha given through SetAlpha: each change of the disabled or loading state
    // puts it back to 0.5 or 1.
    if (_widget) _widget->SetAlpha(_isDisabled ? 0.5f : 1.0f);
    if (MoxTweenScale* scale = GetComponent<MoxTweenScale>()) scale->SetEnabled(!_isDisabled);
    if (preloader) preloader->gameObject()->SetActive(_isLoading);
    if (icon) icon->gameObject()->SetActive(!_isLoading);
}

void UIButtonTrigger::TweenScale(float aScale, float aDuration) {
    Initialize();
    // One tween slot serves press and release. A quick tap that releases before the 0.1 s shrink
    // is over must stop it, or both tweens would write the scale.
    _tween.Kill();
    _tween = UIButtonTriggerExtension::DoScale(this, platform::Vector3(aScale), aDuration)
                 .SetEase(platform::Ease::OutCubic);
}

void UIButtonTrigger::OnPointerOver(const platform::PointerEvent&) {
    if (_isDisabled) return;
    if (!EventOver.Empty()) EventOver.Raise();
}

void UIButtonTrigger::OnPointerOut(const platform::PointerEvent&) {
    if (_isDisabled) return;
    if (!EventOut.Empty()) EventOut.Raise();
}

void UIButtonTrigger::OnPointerPress(const platform::PointerEvent&) {
    if (_isDisabled) return;
    // Recorded before EventDown, so a listener that disables the button from that event still
    // triggers the spring back in SetIsDisabled.
    _isPressed = true;
    if (isAnimate) TweenScale(0.9f, 0.1f);
    if (!EventDown.Empty()) EventDown.Raise();
}

void UIButtonTrigger::OnPointerRelease(const platform::PointerEvent&) {
    if (_isDisabled) return;
    // Cleared before EventUp, so disabling the button from that event does not start a second
    // release tween.
    _isPressed = false;
    if (isAnimate) TweenScale(1.0f, 0.25f);
    if (!EventUp.Empty()) EventUp.Raise();
}

void UIButtonTrigger::OnPointerClick(const platform::PointerEvent&) {
    if (_isDisabled) return;
    // The sound starts before the listeners run, so it does not depend on what they do to the
    // button.
    if (!clickSound.empty()) UiSound::Play(clickSound);
    if (!EventClick.Empty()) EventClick.Raise();
}

}  // namespace quarrow
