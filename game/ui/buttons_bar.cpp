/*
 * Slides and fades the bar in and out, and listens to its button only between Show and Hide. Both
 * kill the running tweens first, so two never drive the container at once.
 */
#include "game//ui/buttons_bar.h"
#include "platform/core/game_object.h"

#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void ButtonsBar::OnDestroy() {
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
}

void ButtonsBar::RestartClicked() {
    if (!EventRestart.Empty()) EventRestart.Raise();
}

void ButtonsBar::Show() {
    // The flag keeps a repeated Show from subscribing twice, which would raise EventRestart twice
    // per click.
    if (!_isHasHandlers && btnRestart) {
        _isHasHandlers = true;
        _click = btnRestart->EventClick.Subscribe([this] { RestartClicked(); });
    }
    SetActive(true);
    platform::Widget* c = container ? container.Get() : Widget();
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
    if (!c) return;
    _tweenPosition =
        UIWidgetExtension::DoPosition(c, Vector3(0, 60, 0), Vector3(0.0f), 0.25f).SetEase(Ease::OutSine);
    _tweenAlpha = UIWidgetExtension::DoAlpha(c, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutSine);
}

void ButtonsBar::Hide() {
    if (_isHasHandlers && btnRestart) btnRestart->EventClick.Unsubscribe(_click);
    _isHasHandlers = false;
    platform::Widget* c = container ? container.Get() : Widget();
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
    // With no widget there is no fade whose end could switch the bar off, so it happens at once.
    if (!c) {
        SetActive(false);
        return;
    }
    _tweenPosition = UIWidgetExtension::DoPosition(c, Vector3(0, 60, 0), 0.25f).SetEase(Ease::InSine);
    // The bar may be gone when the fade ends, so the callback checks a Ref.
    platform::Ref<ButtonsBar> self = this;
    _tweenAlpha = UIWidgetExtension::DoAlpha(c, 0.0f, 0.25f).SetEase(Ease::InSine).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace quarrow
