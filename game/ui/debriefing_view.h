#pragma once
// DebriefingView: the level-complete popup: "COMPLETE!", the reward counting on its label, the
// multiplier needle, the claim button and the quieter no-thanks button.

#include "game/ui/popup_frame.h"
#include "game/ui/roller_enlarger.h"
#include "game/ui/screen_view.h"
#include "game/ui/ui_button_trigger.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quarrow {

class DebriefingView : public ScreenView {
    QUARROW_TYPE(DebriefingView, ScreenView)
public:
    platform::Event<> EventClaim;
    platform::Event<> EventNoThanks;

    platform::Ref<platform::Widget> top;
    platform::Ref<platform::Widget> popup;
    platform::Ref<platform::Sprite> background;
    platform::Ref<RollerEnlarger> roller;
    platform::Ref<platform::Sprite> coins;
    platform::Ref<platform::Label> lblReward;
    platform::Ref<platform::Label> lblLevel;
    platform::Ref<UIButtonTrigger> btnClaim;
    platform::Ref<UIButtonTrigger> btnNoThanks;

    static void DeclareFields(platform::Fields<DebriefingView>& f);

    DebriefingView* Show();
    DebriefingView* Hide();
    // The reward the label counts towards (rounded); writing starts the count (never below 0).
    int RewardValue() const;
    void SetRewardValue(int aValue);
    // What the label shows now.
    float DisplayRewardValue() const { return _displayRewardValue; }
    // Shows the reward at once (no count).
    void SetRewardNow(int aValue);
    int LevelValue() const { return _levelValue; }
    void SetLevelValue(int aLevel);
    void ShowClaimButton(bool aVisible);
    void ShowNoThanksButton(bool aVisible);
    // The coins icon's place in the view's space: where the reward's coins start.
    platform::Vector3 GetCoinsIconPosition() const;
    void UpdateVisual(platform::Vector2 aSize, float aScale) override;
    void Unsubscribe();

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void RefreshReward();
    static void FadeButton(UIButtonTrigger* aButton, platform::Tween& aTween, bool aVisible);

    PopupFrame _frame;
    platform::Tween _tweenNoThanks;
    platform::Tween _tweenClaim;
    bool _isHasHandlers = false;
    platform::Subscription _claim, _noThanks;
    float _rewardValue = 0.0f;
    float _displayRewardValue = 0.0f;
    bool _isAnimate = false;
    int _levelValue = 1;
};

}  // namespace quarrow
