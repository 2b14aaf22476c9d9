#pragma once
// PopupFrame: the entrance and exit shared by the popup screens (debriefing, game over, settings,
// rate-us): a dimming background, a top bar that slides down from above the screen and a central
// popup that fades and springs in.
//
// Show: background alpha 0 -> bgAlpha (0.25 s, sine-out); popup alpha 0 -> 1 and scale 0.5 -> 1
// (0.25 s after popupDelay, sine-out and back-out); top bar alpha 0 -> 1 (0.5 s after 0.25 s, sine-out)
// and position from above the screen to its rest (0.5 s, cubic-out).
// Hide: background and top bar alpha to 0 (0.25 s after hideDelay, sine-in); popup alpha to 0 (0.25 s,
// sine-out) and scale to 0.5 (0.25 s, sine-in); top bar back above the screen (0.5 s after hideDelay,
// cubic-in), whose end runs the done callback.
//
// Each tween kills the running one of its field first. Missing parts are skipped; with no top bar the
// done callback still runs when the slowest tween would have ended.

#include <functional>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/widget.h"

namespace quarrow {

struct PopupFrame {
    struct ShowTimes {
        float backgroundAlpha = 0.75f;
        float popupDelay = 0.5f;
    };

    // The top bar's rest and hidden positions for a view aViewHeight tall.
    static platform::Vector3 TopRest(float aViewHeight, float aTopHeight);
    static platform::Vector3 TopHidden(float aViewHeight, float aTopHeight);

    void Show(platform::Widget* aBackground, platform::Widget* aTop, platform::Widget* aPopup,
              float aViewHeight, ShowTimes aTimes);
    void Hide(platform::Widget* aBackground, platform::Widget* aTop, platform::Widget* aPopup,
              float aViewHeight, float aHideDelay, std::function<void()> aDone);
    void Kill();

    platform::Tween bgAlpha;
    platform::Tween topPosition;
    platform::Tween topAlpha;
    platform::Tween popupAlpha;
    platform::Tween popupScale;
    // Stands in for the top bar's move when there is none, so the done callback still comes.
    platform::Tween doneTimer;
};

}  // namespace quarrow
