/*
 * Runs one entrance and one exit over whichever of the three widgets are passed in, keeping the
 * running tweens in fields. Show and Hide both begin with Kill, so either can cut into the other
 * without two tweens writing the same alpha, scale or position. The widgets are not kept, so Hide
 * must be handed the ones Show was given. Hide gives its callback to exactly one tween, the bar's
 * move or the timer that replaces it.
 */
#include "game/ui/popup_frame.h"

#include "game/ui/ui_tween_extensions.h"
#include "platform/tween/tween_manager.h"

namespace quarrow {

using platform::Ease;
using platform::Vector3;

// With the origin at the view's middle and the bar placed by its centre, the bar's upper edge
// rests 10 units beyond the view's top. A view of 1792 and a bar of 200 give 896 - 100 + 10 = 806.
Vector3 PopupFrame::TopRest(float aViewHeight, float aTopHeight) {
    return Vector3(0.0f, aViewHeight * 0.5f - aTopHeight * 0.5f + 10.0f, 0.0f);
}

// Puts the bar's lower edge exactly on the view's top: 896 + 100 = 996 for the same sizes, so the
// slide covers 190 units.
Vector3 PopupFrame::TopHidden(float aViewHeight, float aTopHeight) {
    return Vector3(0.0f, aViewHeight * 0.5f + aTopHeight * 0.5f, 0.0f);
}

void PopupFrame::Show(platform::Widget* aBackground, platform::Widget* aTop, platform::Widget* aPopup,
                      float aViewHeight, ShowTimes aTimes) {
    Kill();
    if (aBackground) {
        bgAlpha = UIWidgetExtension::DoAlpha(aBackground, 0.0f, aTimes.backgroundAlpha, 0.25f)
                      .SetEase(Ease::OutSine);
    }
    if (aPopup) {
        // Both tweens wait for popupDelay, so their start values are written now; otherwise the
        // popup could show at its old alpha and size until they begin.
        aPopup->SetAlpha(0.0f);
        aPopup->transform()->SetLocalScale(Vector3(0.5f));
        popupAlpha = UIWidgetExtension::DoAlpha(aPopup, 0.0f, 1.0f, 0.25f)
                         .SetDelay(aTimes.popupDelay)
                         .SetEase(Ease::OutSine);
        popupScale = UIWidgetExtension::DoScale(aPopup, Vector3(0.5f), Vector3(1.0f), 0.25f)
                         .SetDelay(aTimes.popupDelay)
                         .SetEase(Ease::OutBack);
    }
    if (aTop) {
        const float h = aTop->height;
        topAlpha = UIWidgetExtension::DoAlpha(aTop, 0.0f, 1.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::OutSine);
        topPosition =
            UIWidgetExtension::DoPosition(aTop, TopHidden(aViewHeight, h), TopRest(aViewHeight, h), 0.5f)
                .SetEase(Ease::OutCubic);
    }
}

void PopupFrame::Hide(platform::Widget* aBackground, platform::Widget* aTop, platform::Widget* aPopup,
                      float aViewHeight, float aHideDelay, std::function<void()> aDone) {
    Kill();
    if (aBackground) {
        bgAlpha =
            UIWidgetExtension::DoAlpha(aBackground, 0.0f, 0.25f).SetDelay(aHideDelay).SetEase(Ease::InSine);
    }
    if (aPopup) {
        popupAlpha = UIWidgetExtension::DoAlpha(aPopup, 0.0f, 0.25f).SetEase(Ease::OutSine);
        popupScale = UIWidgetExtension::DoScale(aPopup, Vector3(0.5f), 0.25f).SetEase(Ease::InSine);
    }
    if (aTop) {
        topAlpha = UIWidgetExtension::DoAlpha(aTop, 0.0f, 0.25f).SetDelay(aHideDelay).SetEase(Ease::InSine);
        topPosition = UIWidgetExtension::DoPosition(aTop, TopHidden(aViewHeight, aTop->height), 0.5f)
                          .SetDelay(aHideDelay)
                          .SetEase(Ease::InCubic)
                          .OnComplete([done = std::move(aDone)] {
                              if (done) done();
                          });
        // The callback has been moved into the bar's tween, so the timer below must not start as
        // well.
        return;
    }
    // Matches the bar's timing, delay plus 0.5 s: with a delay of 0.1 it ends at 0.6 s, after the
    // background's fade at 0.35 s.
    doneTimer = platform::tween::FromTo([](const float&) {}, 0.0f, 1.0f, 0.5f)
                    .SetDelay(aHideDelay)
                    .OnComplete([done = std::move(aDone)] {
                        if (done) done();
                    });
}

void PopupFrame::Kill() {
    bgAlpha.Kill();
    topPosition.Kill();
    topAlpha.Kill();
    popupAlpha.Kill();
    popupScale.Kill();
    doneTimer.Kill();
}

}  // namespace quarrow
