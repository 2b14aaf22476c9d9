/*
 * Draws the level-complete popup and passes its button clicks on as EventClaim and EventNoThanks.
 * Show subscribes the buttons and brings the frame in; Hide unsubscribes them and deactivates the
 * view once the frame has left. The reward has a target and a shown value, and Update moves the
 * second towards the first while _isAnimate is set. The two button fades share one helper but keep
 * separate tweens, so they can overlap.
 */
#include "game//ui/debriefing_view.h"
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/utils/format.h"
#include "game/ui/ui_tween_extensions.h"
#include "platform/core/time.h"

namespace quarrow {

using platform::Ease;

void DebriefingView::DeclareFields(platform::Fields<DebriefingView>& f) {
    f.Add("top", &DebriefingView::top);
    f.Add("popup", &DebriefingView::popup);
    f.Add("background", &DebriefingView::background);
    f.Add("roller", &DebriefingView::roller);
    f.Add("coins", &DebriefingView::coins);
    f.Add("lblReward", &DebriefingView::lblReward);
    f.Add("lblLevel", &DebriefingView::lblLevel);
    f.Add("btnClaim", &DebriefingView::btnClaim);
    f.Add("btnNoThanks", &DebriefingView::btnNoThanks);
}

void DebriefingView::OnDestroy() {
    _frame.Kill();
    _tweenNoThanks.Kill();
    _tweenClaim.Kill();
    ScreenView::OnDestroy();
}

void DebriefingView::Subscribe() {
    // Makes repeated shows harmless: without the flag a second Show would subscribe again and lose
    // the first subscription's handle.
    if (_isHasHandlers) return;
    _isHasHandlers = true;
    if (btnClaim) _claim = btnClaim->EventClick.Subscribe([this] { EventClaim.Raise(); });
    if (btnNoThanks) _noThanks = btnNoThanks->EventClick.Subscribe([this] { EventNoThanks.Raise(); });
}

void DebriefingView::Unsubscribe() {
    if (!_isHasHandlers) return;
    _isHasHandlers = false;
    if (btnClaim) btnClaim->EventClick.Unsubscribe(_claim);
    if (btnNoThanks) btnNoThanks->EventClick.Unsubscribe(_noThanks);
}

DebriefingView* DebriefingView::Show() {
    Subscribe();
    SetActive(true);
    SetAlpha(1.0f);
    // The last round's claim may have faded this button out and deactivated it. Its fade is killed
    // first, or it could go on lowering the alpha restored here.
    if (btnClaim) {
        _tweenClaim.Kill();
        btnClaim->SetAlpha(1.0f);
        btnClaim->SetActive(true);
    }
    _frame.Show(background.Get(), top.Get(), popup.Get(), ViewHeight(), {0.75f, 0.5f});
    return this;
}

DebriefingView* DebriefingView::Hide() {
    // Clicks are cut off before the frame moves, so a popup on its way out raises no events.
    Unsubscribe();
    platform::Ref<DebriefingView> self = this;
    _frame.Hide(background.Get(), top.Get(), popup.Get(), ViewHeight(), 0.25f, [self] {
        if (self) self->SetActive(false);
    });
    return this;
}

int DebriefingView::RewardValue() const {
    // Rounds the target, not the number on the label, so callers get the final reward while the
    // count is still running.
    return static_cast<int>(std::lround(_rewardValue));
}

void DebriefingView::SetRewardValue(int aValue) {
    _rewardValue = static_cast<float>(std::max(0, aValue));
    _isAnimate = true;
}

void DebriefingView::SetRewardNow(int aValue) {
    _rewardValue = static_cast<float>(std::max(0, aValue));
    _displayRewardValue = _rewardValue;
    _isAnimate = false;
    RefreshReward();
}

void DebriefingView::RefreshReward() {
    if (lblReward) lblReward->SetText(std::to_string(std::lround(_displayRewardValue)));
}

void DebriefingView::Update() {
    if (!_isAnimate) return;
    // Each step closes a share of the remaining gap, capped at the whole gap. With a fixed step of
    // 0.02 the share is 0.08, so a count from 0 to 50 goes to 4, then 7.68.
    _displayRewardValue +=
        (_rewardValue - _displayRewardValue) * std::min(1.0f, platform::Time::fixedDeltaTime() * 4.0f);
    // Below a full share the gap shrinks but does not close, so the last 0.1 is snapped and the
    // updates stop.
    if (std::fabs(_rewardValue - _displayRewardValue) <= 0.1f) {
        _displayRewardValue = _rewardValue;
        _isAnimate = false;
    }
    RefreshReward();
}

void DebriefingView::SetLevelValue(int aLevel) {
    _levelValue = aLevel;
    if (lblLevel) lblLevel->SetText(moxwork::utils::Format("level {0}", aLevel));
}

// Fading in restarts from alpha 0 even when the button is already visible. Fading out starts from
// the current alpha and deactivates the button at the end.
void DebriefingView::FadeButton(UIButtonTrigger* aButton, platform::Tween& aTween, bool aVisible) {
    if (!aButton) return;
    aTween.Kill();
    if (aVisible) {
        aButton->SetActive(true);
        aTween = UIButtonTriggerExtension::DoAlpha(aButton, 0.0f, 1.0f, 0.25f).SetEase(Ease::OutSine);
        return;
    }
    // A button that is already inactive has nothing to fade. This happens when the player claims
    // before the no-thanks button has appeared.
    if (!aButton->Active()) return;
    platform::Ref<UIButtonTrigger> ref = aButton;
    aTween = UIButtonTriggerExtension::DoAlpha(aButton, 0.0f, 0.25f).SetEase(Ease::InSine).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void DebriefingView::ShowClaimButton(bool aVisible) {
    FadeButton(btnClaim.Get(), _tweenClaim, aVisible);
}

void DebriefingView::ShowNoThanksButton(bool aVisible) {
    FadeButton(btnNoThanks.Get(), _tweenNoThanks, aVisible);
}

// Adds up local positions from the icon through its parents, up to and including this view. An
// icon at y 10 in a popup at y 100, under a view at 0, gives 110. Scale and rotation of the
// parents are not applied, and a missing icon gives the origin.
platform::Vector3 DebriefingView::GetCoinsIconPosition() const {
    if (!coins) return platform::Vector3(0.0f);
    const platform::Transform* t = coins->transform();
    platform::Vector3 p = t->localPosition();
    for (const platform::Transform* parent = t->parent(); parent; parent = parent->parent()) {
        p += parent->localPosition();
        if (parent == transform()) break;
    }
    return p;
}

void DebriefingView::UpdateVisual(platform::Vector2, float) {
    // Puts the top bar back at its rest place for the current view height; the arguments are not
    // used.
    if (top) top->transform()->SetLocalPosition(PopupFrame::TopRest(ViewHeight(), top->height));
}

}  // namespace quarrow
