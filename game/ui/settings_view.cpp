/*
 * Passes clicks from the popup's buttons and switches on as the view's own events and plays the
 * opening and closing through the popup frame. Child subscriptions last only from Show to Hide.
 */
#include "game//ui/settings_view.h"
#include "platform/core/game_object.h"

namespace quarrow {

void SettingsView::OnDestroy() {
    // The frame's animation is stopped before the base class clean-up runs.
    _frame.Kill();
    ScreenView::OnDestroy();
}

void SettingsView::Subscribe() {
    // Show may be called again while open; the flag keeps each child to one subscription.
    if (_isHasHandlers) return;
    _isHasHandlers = true;
    if (btnClose) _close = btnClose->EventClick.Subscribe([this] { EventClose.Raise(); });
    if (btnRateUs) _rate = btnRateUs->EventClick.Subscribe([this] { EventRateUs.Raise(); });
    if (toggleSounds)
        _sounds =
            toggleSounds->EventChange.Subscribe([this](SettingsToggle* t) { EventToggleSounds.Raise(t); });
    if (toggleVibro)
        _vibro = toggleVibro->EventChange.Subscribe([this](SettingsToggle* t) { EventToggleVibro.Raise(t); });
}

void SettingsView::Unsubscribe() {
    if (!_isHasHandlers) return;
    _isHasHandlers = false;
    if (btnClose) btnClose->EventClick.Unsubscribe(_close);
    if (btnRateUs) btnRateUs->EventClick.Unsubscribe(_rate);
    if (toggleSounds) toggleSounds->EventChange.Unsubscribe(_sounds);
    if (toggleVibro) toggleVibro->EventChange.Unsubscribe(_vibro);
}

SettingsView* SettingsView::Show() {
    Subscribe();
    SetActive(true);
    SetAlpha(1.0f);
    if (btnClose) {
        btnClose->SetAlpha(1.0f);
        btnClose->SetActive(true);
    }
    _frame.Show(background.Get(), top.Get(), popup.Get(), ViewHeight(), {0.75f, 0.25f});
    return this;
}

SettingsView* SettingsView::Hide() {
    // Dropped before the closing animation starts, so clicks made while it plays raise nothing.
    Unsubscribe();
    platform::Ref<SettingsView> self = this;
    // The object is switched off only in the completion callback, as the frame still needs it on
    // screen. The Ref covers a view destroyed before then.
    _frame.Hide(background.Get(), top.Get(), popup.Get(), ViewHeight(), 0.1f, [self] {
        if (self) self->SetActive(false);
    });
    return this;
}

void SettingsView::SetVersion(std::string_view aText) {
    if (lblVersion) lblVersion->SetText(aText);
}

void SettingsView::UpdateVisual(platform::Vector2, float) {
    // The rest position depends on the view's height, so it is worked out again at each layout.
    if (top) top->transform()->SetLocalPosition(PopupFrame::TopRest(ViewHeight(), top->height));
}

}  // namespace quarrow
