/*
 * Plays a message in two stages chained by tween completions: Show starts Rise, the end of the
 * rise calls Leave, and the end of the fade raises EventComplete. The _isAnimate flag blocks a
 * restart for the whole run, 1.5 s plus 0.25 s. The text is independent of the animation and can
 * change during it.
 */
#include "game/ui/popup_notify_view.h"

#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

// The completion lambdas hold a bare this, so both tweens have to stop before the view is freed.
void PopupNotifyView::OnFreeing() {
    _tweenAlpha.Kill();
    _tweenPosition.Kill();
}

void PopupNotifyView::SetDescription(std::string_view aText) {
    if (platform::Label* label = description.Get()) label->SetText(aText);
}

void PopupNotifyView::Show() {
    if (_isAnimate) return;
    _isAnimate = true;
    Rise();
}

void PopupNotifyView::Rise() {
    platform::Widget* box = container.Get();
    if (!box) {
        // With nothing to move, completion is raised at once, still inside Show, so listeners are
        // not left waiting.
        _isAnimate = false;
        EventComplete.Raise();
        return;
    }
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(box, 0.0f, 1.0f, 0.25f).SetEase(platform::Ease::OutSine);
    _tweenPosition.Kill();
    _tweenPosition = UIWidgetExtension::DoPosition(box, {0.0f, -100.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.5f)
                         .OnComplete([this] { Leave(); });
}

void PopupNotifyView::Leave() {
    platform::Widget* box = container.Get();
    if (!box) return;
    _tweenPosition =
        UIWidgetExtension::DoPosition(box, {0.0f, 25.0f, 0.0f}, 0.25f).SetEase(platform::Ease::InSine);
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(box, 0.0f, 0.25f).OnComplete([this] {
        // Cleared before the event, so a listener that calls Show gets a new run.
        _isAnimate = false;
        EventComplete.Raise();
    });
}

}  // namespace quarrow
