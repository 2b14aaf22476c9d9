/*
 * Shows and hides the level-failed popup and turns its button clicks into the view's own events.
 * PopupFrame animates the background, top and popup, while each button has its own fade. Show
 * attaches the click handlers and Hide detaches them at once, before the closing animation has
 * ended.
 */
#include "game//ui/game_over_view.h"
#include "platform/core/game_object.h"

#include "framework/utils/format.h"
#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

using platform::Ease;

void GameOverView::OnDestroy() {
    _frame.Kill();
    _tweenSkipAlpha.Kill();
    _tweenRestartAlpha.Kill();
    ScreenView::OnDestroy();
}

void GameOverView::Subscribe() {
    // The flag keeps repeated calls from attaching a click twice, which would raise each event
    // twice.
    if (_isHasHandlers) return;
    _isHasHandlers = true;
    if (btnRestart) _restart = btnRestart->EventClick.Subscribe([this] { EventRestart.Raise(); });
    if (btnSkip) _skip = btnSkip->EventClick.Subscribe([this] { EventSkip.Raise(); });
}

void GameOverView::Unsubscribe() {
    if (!_isHasHandlers) return;
    _isHasHandlers = false;
    if (btnRestart) btnRestart->EventClick.Unsubscribe(_restart);
    if (btnSkip) btnSkip->EventClick.Unsubscribe(_skip);
}

GameOverView* GameOverView::Show() {
    Subscribe();
    SetActive(true);
    SetAlpha(1.0f);
    if (btnRestart) {
        // A fade out left from the last press would switch the button off when it ends, so it is
        // killed before the button is restored.
        _tweenRestartAlpha.Kill();
        btnRestart->SetAlpha(1.0f);
        btnRestart->SetActive(true);
    }
    _frame.Show(background.Get(), top.Get(), popup.Get(), ViewHeight(), {0.5f, 0.5f});
    return this;
}

GameOverView* GameOverView::Hide() {
    Unsubscribe();
    platform::Ref<GameOverView> self = this;
    // The view stays active until the frame's closing animation calls back.
    _frame.Hide(background.Get(), top.Get(), popup.Get(), ViewHeight(), 0.25f, [self] {
        if (self) self->SetActive(false);
    });
    return this;
}

void GameOverView::SetLevelValue(int aLevel) {
    _levelValue = aLevel;
    if (lblLevel) lblLevel->SetText(moxwork::utils::Format("level {0}", aLevel));
}

void GameOverView::FadeButton(UIButtonTrigger* aButton, platform::Tween& aTween, bool aVisible) {
    if (!aButton) return;
    // Stops the opposite fade first, so the two do not work on the same alpha.
    aTween.Kill();
    if (aVisible) {
        aButton->SetActive(true);
        aTween = UIButtonTriggerExtension::DoAlpha(aButton, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutSine);
        return;
    }
    platform::Ref<UIButtonTrigger> ref = aButton;
    aTween = UIButtonTriggerExtension::DoAlpha(aButton, 0.0f, 0.25f).SetEase(Ease::InSine).OnComplete([ref] {
        // Switched off only after the fade, so the button stays on screen while it disappears.
        if (ref) ref->SetActive(false);
    });
}

void GameOverView::ShowSkipButton(bool aVisible) {
    FadeButton(btnSkip.Get(), _tweenSkipAlpha, aVisible);
}

void GameOverView::ShowRestartButton(bool aVisible) {
    FadeButton(btnRestart.Get(), _tweenRestartAlpha, aVisible);
}

void GameOverView::UpdateVisual(platform::Vector2, float) {
    // Puts the top piece back at its rest position for the current view height.
    if (top) top->transform()->SetLocalPosition(PopupFrame::TopRest(ViewHeight(), top->height));
}

}  // namespace quarrow
