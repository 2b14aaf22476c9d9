/*
 * Runs the curtain's fades on one shared alpha tween, so starting a fade, showing at once or being
 * destroyed first kills the one in progress. A killed fade does not complete here; one that ends
 * raises the event, then the callback.
 */
#include "game//ui/transition_view.h"
#include "platform/core/game_object.h"

#include "game/ui/ui_tween_extensions.h"

namespace quarrow {

void TransitionView::OnDestroy() {
    _tweenAlpha.Kill();
}

TransitionView* TransitionView::Show(float aDelay) {
    // Activated before the delay begins, whereas Hide deactivates only once its fade has ended, so
    // both fades run on an active object.
    SetActive(true);
    _tweenAlpha.Kill();
    platform::Ref<TransitionView> self = this;
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.0f, 1.0f, kFadeDuration)
                      .SetDelay(aDelay)
                      .SetEase(platform::Ease::OutCubic)
                      .OnComplete([self] {
                          // The lambda holds a Ref, not a bare pointer, and tests it because the
                          // view may be gone by completion.
                          if (!self) return;
                          self->EventShowComplete.Raise();
                          self->_showFinishCallback.Invoke();
                      });
    return this;
}

TransitionView* TransitionView::Hide() {
    _tweenAlpha.Kill();
    platform::Ref<TransitionView> self = this;
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.0f, kFadeDuration)
                      .SetEase(platform::Ease::OutCubic)
                      .OnComplete([self] {
                          if (!self) return;
                          // Deactivation comes before the reports, so a listener that calls Show
                          // from one of them is not switched off again afterwards.
                          self->SetActive(false);
                          self->EventHideComplete.Raise();
                          self->_hideFinishCallback.Invoke();
                      });
    return this;
}

TransitionView* TransitionView::ShowImmediately() {
    _tweenAlpha.Kill();
    SetActive(true);
    SetAlpha(1.0f);
    return this;
}

TransitionView* TransitionView::OnShowComplete(std::function<void()> aCallback) {
    _showFinishCallback.Set(std::move(aCallback));
    return this;
}

TransitionView* TransitionView::OnHideComplete(std::function<void()> aCallback) {
    _hideFinishCallback.Set(std::move(aCallback));
    return this;
}

}  // namespace quarrow
