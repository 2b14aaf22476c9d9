/*
 * Slides the lobby's two bars in and out while the whole view fades, and passes settings clicks on
 * to EventSettings. The rest and hidden places are worked out from the view's height at each call,
 * so animations and layout updates use the same formulas. Show and Hide kill all three tweens
 * before starting new ones, and the alpha tween of Hide switches the object off at its end.
 */
#include "game//ui/lobby_view.h"
#include "platform/core/game_object.h"

#include "framework/utils/format.h"
#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

void LobbyView::OnDestroy() {
    _tweenTop.Kill();
    _tweenBottom.Kill();
    _tweenAlpha.Kill();
    ScreenView::OnDestroy();
}

void LobbyView::SetCurrentLevel(int aLevel) {
    _currentLevel = aLevel;
    if (lblLevel) lblLevel->SetText(moxwork::utils::Format("Level {0}", aLevel));
}

Vector3 LobbyView::TopRest() {
    const float t = top ? top->height : 0.0f;
    // Heights are measured from the view's centre. For a view 1000 high and a bar of 100, the bar
    // rests at 500 - 50 + 10 = 460, which puts its upper edge 10 past the screen's; hidden, it
    // sits at 550, just outside.
    return Vector3(0.0f, ViewHeight() * 0.5f - t * 0.5f + 10.0f, 0.0f);
}
Vector3 LobbyView::TopHidden() {
    const float t = top ? top->height : 0.0f;
    return Vector3(0.0f, ViewHeight() * 0.5f + t * 0.5f, 0.0f);
}
Vector3 LobbyView::BottomRest() {
    const float b = bottom ? bottom->height : 0.0f;
    // The same sizes give -500 + 50 - 20 = -470 at rest, 20 past the lower edge, and -550 when
    // hidden.
    return Vector3(0.0f, -ViewHeight() * 0.5f + b * 0.5f - 20.0f, 0.0f);
}
Vector3 LobbyView::BottomHidden() {
    const float b = bottom ? bottom->height : 0.0f;
    return Vector3(0.0f, -ViewHeight() * 0.5f - b * 0.5f, 0.0f);
}

void LobbyView::UpdateVisual(platform::Vector2, float) {
    // The arguments are not needed, because the rest places read the view's height themselves.
    if (bottom) bottom->transform()->SetLocalPosition(BottomRest());
    if (top) top->transform()->SetLocalPosition(TopRest());
}

void LobbyView::SettingsClicked() {
    if (!EventSettings.Empty()) EventSettings.Raise();
}

LobbyView* LobbyView::Show() {
    // Keeps a repeated Show from subscribing twice. Hide clears the flag, so the next Show
    // subscribes afresh.
    if (!_isHasHandlers && btnSettings) {
        _isHasHandlers = true;
        _click = btnSettings->EventClick.Subscribe([this] { SettingsClicked(); });
    }
    SetActive(true);
    _tweenTop.Kill();
    _tweenBottom.Kill();
    // This one matters most: its completion from an unfinished Hide would switch the lobby off
    // again.
    _tweenAlpha.Kill();
    if (bottom) {
        // Both ends are given, so the bar enters from beyond the edge even when a Hide was cut
        // short.
        _tweenBottom = UIWidgetExtension::DoPosition(bottom.Get(), BottomHidden(), BottomRest(), 0.5f)
                           .SetEase(Ease::OutCubic);
    }
    if (top) {
        _tweenTop =
            UIWidgetExtension::DoPosition(top.Get(), TopHidden(), TopRest(), 0.5f).SetEase(Ease::OutCubic);
    }
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.0f, 1.0f, 0.5f).SetEase(Ease::OutSine);
    return this;
}

LobbyView* LobbyView::Hide() {
    if (_isHasHandlers && btnSettings) btnSettings->EventClick.Unsubscribe(_click);
    _isHasHandlers = false;
    _tweenTop.Kill();
    _tweenBottom.Kill();
    _tweenAlpha.Kill();
    // Only the target is given, so a bar caught halfway in leaves from where it is.
    if (bottom)
        _tweenBottom =
            UIWidgetExtension::DoPosition(bottom.Get(), BottomHidden(), 0.5f).SetEase(Ease::OutCubic);
    if (top) _tweenTop = UIWidgetExtension::DoPosition(top.Get(), TopHidden(), 0.5f).SetEase(Ease::OutCubic);
    platform::Ref<LobbyView> self = this;
    // Lasts 0.5 s like the bars' slides, so they have their full time before the object goes off.
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.0f, 0.5f).SetEase(Ease::OutCubic).OnComplete([self] {
        if (self) self->SetActive(false);
    });
    return this;
}

}  // namespace quarrow
