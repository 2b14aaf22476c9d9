/*
 * Connects the rating view's two events to what follows them: a rating is recorded and shown as a
 * smiley, and both ways out end in MaybeLater, which hides the screen and then invokes the next
 * callback. Subscriptions last from Show to Hide or to an accepted rating, with _isHasHandlers
 * keeping them single. Timed steps go through MoxDelayed.
 */
#include "game//ui/rate_us_controller.h"
#include "platform/core/game_object.h"

#include "framework/core/mox_delayed.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "game/ui/popup_notify_controller.h"
#include "game/ui/screens.h"

namespace quarrow {

using moxwork::core::MoxDelayed;
using moxwork::utils::A;

void RateUsController::Show() {
    RateUsView* view = View();
    if (!_isHasHandlers && view) {
        _isHasHandlers = true;
        _rate = view->EventRate.Subscribe([this](int aStars) { Rate(aStars); });
        _later = view->EventMaybeLater.Subscribe([this] { MaybeLater(); });
    }
    if (!view) return;
    view->Reset();
    if (view->btnMaybeLater) {
        view->btnMaybeLater->SetAlpha(0.0f);
        view->btnMaybeLater->SetActive(false);
    }
    // A timer left from an earlier opening would reveal the button too soon in this one.
    _maybeLaterCall.Kill();
    platform::Ref<RateUsView> ref = view;
    _maybeLaterCall = MoxDelayed::Call(2.5f, [ref] {
        if (ref) ref->ShowMaybeLaterButton(true);
    });
    view->Show();
}

void RateUsController::Unsubscribe() {
    RateUsView* view = View();
    if (!_isHasHandlers || !view) return;
    _isHasHandlers = false;
    view->EventRate.Unsubscribe(_rate);
    view->EventMaybeLater.Unsubscribe(_later);
}

void RateUsController::Hide() {
    Unsubscribe();
    if (View()) View()->Hide();
}

RateUsController* RateUsController::OnNext(std::function<void()> aCallback) {
    _nextCallback.Set(std::move(aCallback));
    return this;
}

void RateUsController::Rate(int aStars) {
    // Returning here leaves all subscriptions in place, so the player can still pick a star and
    // press again.
    if (aStars <= 0) {
        // A press while the message is up only keeps it up.
        if (PopupNotifyController* notify = FindScreen<PopupNotifyController>()) {
            notify->SetDescription(kNoStarText)->Show();
        }
        return;
    }
    // From here the screen is on its way out: the button must not appear any more, and dropping
    // both the controller's and the view's handlers keeps a second press from sending another
    // rating.
    _maybeLaterCall.Kill();
    Unsubscribe();
    RateUsView* view = View();
    if (view) {
        view->Unsubscribe();
        // Stars count from one and smileys from zero, so three stars pick index 2.
        view->SpawnSmile(aStars - 1);
    }
    _lastRating = aStars;
    MoxDelayed::Call(1.25f, [this, aStars] {
        if (View()) View()->Hide();
        A::Log(moxwork::utils::Format("Set rating {0}", aStars), "[RateUsController]");
        A::Warning("System rating popup is not implemented yet!", "[RateUsController]");
        MaybeLater();
    });
}

void RateUsController::MaybeLater() {
    _maybeLaterCall.Kill();
    Hide();
    // The popup's own fade takes 0.25 s, so the callback comes as it ends, while the top bar is
    // still leaving. After a rating that is 1.25 + 0.25 = 1.5 s from the press.
    MoxDelayed::Call(0.25f, [this] { _nextCallback.Invoke(); });
}

}  // namespace quarrow
