#pragma once
// RateUsController: the rate-us popup opened from the settings. The player lights one to five stars
// and presses rate: the smiley for the rating floats up, the rating is logged (there is no store to send
// it to) and the screen closes. Pressing rate with no star lit says how to rate and stays open. The
// maybe-later button appears 2.5 s after opening, unless a rating has been sent by then.

#include <functional>

#include "framework/core/delayed_call.h"
#include "game/ui/rate_us_view.h"
#include "game/ui/screen_controller.h"
#include "platform/core/event.h"

namespace quarrow {

class RateUsController : public ScreenController<RateUsView> {
public:
    static constexpr const char* kNoStarText = "Tap on a star to rate us :)";

    void Show() override;
    void Hide() override;
    RateUsController* OnNext(std::function<void()> aCallback);

    // What the buttons do.
    void Rate(int aStars);
    void MaybeLater();

    // The last rating sent (0: none yet).
    int LastRating() const { return _lastRating; }

protected:
    int PlaceholderDepth() const override { return 550; }

private:
    void Unsubscribe();

    bool _isHasHandlers = false;
    platform::Subscription _rate, _later;
    platform::Callback<> _nextCallback;
    moxwork::core::DelayedCallHandle _maybeLaterCall;
    int _lastRating = 0;
};

}  // namespace quarrow
