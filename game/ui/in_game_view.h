#pragma once
// InGameView: the HUD over the world during play: a top area holding the restart bar (the only control
// shown in play), the coin counter (shown while a reward is counted in) and the level bar.

#include "game/ui/buttons_bar.h"
#include "game/ui/cash_bar.h"
#include "game/ui/level_progress.h"
#include "game/ui/screen_view.h"
#include "platform/core/fields.h"

namespace quarrow {

class InGameView : public ScreenView {
    QUARROW_TYPE(InGameView, ScreenView)
public:
    platform::Ref<platform::Widget> top;
    platform::Ref<CashBar> cashBar;
    platform::Ref<ButtonsBar> buttonsBar;
    platform::Ref<LevelProgress> levelProgress;

    static void DeclareFields(platform::Fields<InGameView>& f) {
        f.Add("top", &InGameView::top);
        f.Add("cashBar", &InGameView::cashBar);
        f.Add("buttonsBar", &InGameView::buttonsBar);
        f.Add("levelProgress", &InGameView::levelProgress);
    }

    InGameView* Show() {
        SetActive(true);
        return this;
    }
    InGameView* Hide() {
        SetActive(false);
        return this;
    }
    void UpdateVisual(platform::Vector2 aSize, float aScale) override;

protected:
    void Awake() override;
};

}  // namespace quarrow
