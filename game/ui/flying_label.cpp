/*
 * Drives one pooled label through its life: Show starts the fade and scale in, Hide frees it and
 * starts the fade out. Free and visible are separate states, and between Hide and the end of its
 * fade a label is both.
 */
#include "game/ui/flying_label.h"

#include "framework/core/mox_entity.h"
#include "framework/utils/format.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/core/game_object.h"

namespace quarrow {

void FlyingLabel::Awake() {
    UIElement::Awake();
    if (!label) label = gameObject()->GetComponentInChildren<platform::Label>(true);
}

void FlyingLabel::OnDestroy() {
    _tweenAlpha.Kill();
    _tweenScale.Kill();
}

moxwork::core::MoxEntity* FlyingLabel::Entity() const {
    return GetComponent<moxwork::core::MoxEntity>();
}

void FlyingLabel::SetValue(int aValue) {
    _value = aValue;
    SetText(moxwork::utils::Format("{0}{1}{2}", prefix, aValue, postfix));
}

std::string FlyingLabel::Text() const {
    return label ? label->text : std::string();
}

// Leaves _value alone, so a later sum starts from the last number set, not from this text.
void FlyingLabel::SetText(std::string_view aText) {
    if (label) label->SetText(aText);
}

void FlyingLabel::Show() {
    _isVisible = true;
    _isFree = false;
    _lifeTime = initialLifeTime;
    // Ends a fade out still running from Hide, which would otherwise switch the label off again.
    _tweenAlpha.Kill();
    _tweenScale.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.0f, 1.0f, 0.5f).SetEase(platform::Ease::OutCirc);
    _tweenScale =
        UIWidgetExtension::DoScale(Widget(), platform::Vector3(0.0f), platform::Vector3(1.0f), 0.25f)
            .SetEase(platform::Ease::OutBack);
}

void FlyingLabel::Hide() {
    _isFree = true;
    _tweenAlpha.Kill();
    // Checked when the fade ends, as the label may be gone by then.
    platform::Ref<FlyingLabel> self = this;
    _tweenAlpha =
        UIWidgetExtension::DoAlpha(Widget(), 0.0f, 1.0f).SetEase(platform::Ease::InCubic).OnComplete([self] {
            if (!self) return;
            self->SetActive(false);
            self->_isVisible = false;
        });
}

}  // namespace quarrow
